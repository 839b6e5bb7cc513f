/*
 * Builds and runs the add-link dialog. buildControls places every control at a fixed twips
 * position and buildGroupMenu wires the group pop-up; the caller then runs load(), which opens the
 * vault through fillTree, reads the stored language and localises the form, before showFilled puts
 * the page's texts in. fillTree rebuilds the tree from the vault after a group is made, moved or
 * deleted, and filling_ keeps the tree's change signals from counting as user choices while it
 * runs. currentGroup_ is the group the pop-up's commands act on, taken from the selection at the
 * right press. Confirm files one item under the selected group through db_ and keys_, and done()
 * closes the connection however the dialog ends.
 */
#include "ieext/frmMain.h"

#include "vault/GroupCommands.h"
#include "vault/GroupTree.h"
#include "vault/SealedVault.h"
#include "vault/Settings.h"
#include "vault/databasefunc.h"
#include "widgets/FormKit.h"
#include "widgets/LongRunWrap.h"
#include "widgets/Pictures.h"
#include "widgets/PopupMenu.h"
#include "widgets/TreeSelection.h"
#include "widgets/chameleonButton.h"

#include "lang/LanguageBase.h"
#include "lang/LocaliseForm.h"
#include "lang/QtTranslations.h"
#include "lang/StringTable.h"
#include "widgets/CaptionFit.h"

#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTreeWidget>

#include <vector>

namespace orvik {

namespace {

// Client area of the form, in twips.
constexpr int kFormWidth = 8280;
constexpr int kFormHeight = 5070;

// Put into an empty title box on Confirm, so an item is not filed without a description.
const QString kEmptyDescription = QStringLiteral("[Empty]");
// Shown once the item has been saved, just before the dialog accepts.
const QString kSaved = QStringLiteral("OK!!!");

// Item data role holding a node's tag: a leading 'M' marks a group node and the rest is its group
// id.
constexpr int kTagRole = Qt::UserRole;

// Text number n of the library's table in the current language.
QString LibraryText(int n) {
    return lang::Text(n, lang::Table::Library);
}

using widgets::TwipsRect;
using widgets::TwipsToPixels;

// Creates a child of the form, which then owns and deletes it, and names it. The rectangle is in
// pixels, already converted from twips by TwipsRect.
template <typename W> W* Place(QWidget* form, const char* name, QRect twipsRect) {
    auto* w = new W(form);
    w->setObjectName(QLatin1String(name));
    w->setGeometry(twipsRect);
    return w;
}

// The rectangle is only the design size; fitCaptions may widen the label once the language's text
// is on it.
QLabel* Caption(QWidget* form, const char* name, QRect rect, int textNumber) {
    QLabel* label = widgets::MakeCaption(QLatin1String(name), textNumber, form);
    label->setGeometry(rect);
    return label;
}

// Tab moves focus on instead of typing a tab, which keeps the tab order set in buildControls
// working. Text wraps at the box's width rather than scrolling sideways.
QPlainTextEdit* MultiLineBox(QWidget* form, const char* name, QRect rect) {
    auto* box = Place<QPlainTextEdit>(form, name, rect);
    box->setTabChangesFocus(true);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    new widgets::LongRunWrap(box); // a long unbroken title or address opens at once
    return box;
}

QLineEdit* PasswordBox(QWidget* form, const char* name, QRect rect) {
    QLineEdit* box = widgets::MakePasswordBox(QLatin1String(name), form);
    box->setGeometry(rect);
    return box;
}

// The decorative strip: its tile repeated downwards over the strip's height.
QPixmap StripPicture(const QSize& size) {
    // Filled white first, so white shows wherever the tile is transparent; the tile then repeats
    // from the top-left corner over the whole size.
    QPixmap strip(size);
    strip.fill(Qt::white);
    const QPixmap tile = widgets::pictures::RenderPicture(widgets::pictures::kPictureleft,
                                                          widgets::pictures::kLeftTileSize);
    QPainter p(&strip);
    p.drawTiledPixmap(strip.rect(), tile);
    return strip;
}

// One icon serves every group node: the closed-group picture normally, the selected-group picture
// while the node is selected.
QIcon GroupIcon() {
    using namespace widgets::pictures;
    QIcon icon;
    icon.addPixmap(RenderPicture(kTreeClosedGroup, kTreeImageSize), QIcon::Normal);
    icon.addPixmap(RenderPicture(kTreeSelectedGroup, kTreeImageSize), QIcon::Selected);
    return icon;
}

// The group id is the tag with its first character dropped: a tag "M12" gives "12". It is only
// meaningful for nodes that IsGroupNode accepts.
QString GroupIdOf(const QTreeWidgetItem* node) {
    return node->data(0, kTagRole).toString().mid(1);
}

// Null is not a group node, so callers may pass selectedNode() or a signal's item unchecked.
bool IsGroupNode(const QTreeWidgetItem* node) {
    return node && node->data(0, kTagRole).toString().startsWith(QLatin1Char('M'));
}

} // namespace

// Only builds the form; the vault stays closed and the tree empty until load() runs. The title and
// captions start as their text numbers (here "101"), and LocaliseForm replaces them through the
// tags set with SetTextNumber.
frmMain::frmMain(QString vaultPath, widgets::UserDialogs& ui, QWidget* parent)
    : QDialog(parent), vaultPath_(std::move(vaultPath)), ui_(ui) {
    setObjectName(QStringLiteral("frmMain"));
    lang::SetTextNumber(this, 101);
    setWindowTitle(QStringLiteral("101"));
    // Opened from a browser, the dialog must come up in front of it.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    setWindowIcon(widgets::pictures::ProgramIcon());
    setFont(QFont(QStringLiteral("Verdana"), 8));
    setFixedSize(TwipsToPixels(kFormWidth), TwipsToPixels(kFormHeight));
    buildControls();
    buildGroupMenu();
}

frmMain::~frmMain() = default;

void frmMain::buildControls() {
    Pictureleft = Place<QLabel>(this, "Pictureleft", TwipsRect(0, 0, 450, kFormHeight));
    Pictureleft->setPixmap(StripPicture(Pictureleft->size()));

    Label3 = Caption(this, "Label3", TwipsRect(600, 75, 825, 210), 102);
    TreeView1 = Place<QTreeWidget>(this, "TreeView1", TwipsRect(600, 300, 3315, 4695));
    TreeView1->setHeaderHidden(true);
    TreeView1->setColumnCount(1);
    TreeView1->setRootIsDecorated(true);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView1->setSelectionMode(QAbstractItemView::SingleSelection);
    // The viewport, not the tree, receives mouse presses, so the filter goes there to catch the
    // right button.
    TreeView1->viewport()->installEventFilter(this);
    connect(TreeView1, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { nodeChosen(item); });
    // Moving through the tree with the keys picks a node as a click does.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // Ignored during fillTree, and whenever the tree lacks focus, so that a current-item
        // change raised by code is not taken as the user picking a node. The item may be null,
        // which nodeChosen ignores.
        if (!filling_ && TreeView1->hasFocus())
            nodeChosen(item);
    });
    // Fires for an in-place rename, but also for every setText, setData and setIcon in fillTree,
    // which nodeEdited skips through filling_.
    connect(TreeView1, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* item) { nodeEdited(item); });

    Label1 = Caption(this, "Label1", TwipsRect(4050, 75, 1050, 210), 103);
    txtPageTITLE = MultiLineBox(this, "txtPageTITLE", TwipsRect(4050, 300, 4095, 540));
    Label2 = Caption(this, "Label2", TwipsRect(4050, 900, 360, 210), 104);
    txtPageURL = MultiLineBox(this, "txtPageURL", TwipsRect(4050, 1125, 4095, 705));
    Label6 = Caption(this, "Label6", TwipsRect(4050, 1875, 435, 210), 105);
    TextLOGIN = Place<QLineEdit>(this, "TextLOGIN", TwipsRect(4050, 2100, 4095, 315));
    Label7 = Caption(this, "Label7", TwipsRect(4050, 2475, 930, 210), 106);
    TextPWD = PasswordBox(this, "TextPWD", TwipsRect(4050, 2700, 1920, 315));
    Label8 = Caption(this, "Label8", TwipsRect(6240, 2460, 1560, 210), 107);
    TextPWD2 = PasswordBox(this, "TextPWD2", TwipsRect(6225, 2700, 1920, 315));
    Label4 = Caption(this, "Label4", TwipsRect(4050, 3075, 2130, 225), 108);
    txtSel = MultiLineBox(this, "txtSel", TwipsRect(4050, 3300, 2745, 1215));

    Image1 = Place<QLabel>(this, "Image1", TwipsRect(6900, 3300, 1200, 1200));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setPixmap(
        widgets::pictures::RenderPicture(widgets::pictures::kPicimage, Image1->size()));

    // Two sunken horizontal rules of the same length, one at each given top; each is named by
    // which member the pointer refers to.
    for (auto [line, top] : {std::pair{&Line1, 4560}, std::pair{&Line2, 4980}}) {
        *line = Place<QFrame>(this, line == &Line1 ? "Line1" : "Line2",
                              TwipsRect(4080, top, 8100 - 4080, 30));
        (*line)->setFrameShape(QFrame::HLine);
        (*line)->setFrameShadow(QFrame::Sunken);
    }

    // Every command button gets the same look. Its text starts as the text number, and
    // LocaliseForm later swaps in the language's text from the tag.
    auto button = [this](const char* name, QRect rect, int textNumber) {
        auto* b = Place<widgets::chameleonButton>(this, name, rect);
        b->setButtonType(3);
        b->setColorScheme(1);
        b->setShowFocusRect(true);
        b->setBackColor(QColor(212, 208, 200));
        b->setForeColor(Qt::black);
        b->setFont(QFont(QStringLiteral("Verdana"), 9));
        lang::SetTextNumber(b, textNumber);
        b->setText(QString::number(textNumber));
        return b;
    };
    chameleonButton1 = button("chameleonButton1", TwipsRect(5600, 4620, 1200, 315), 119);
    // Confirm stays disabled until nodeChosen sees a group node picked in the tree.
    chameleonButton1->setEnabled(false);
    chameleonButton2 = button("chameleonButton2", TwipsRect(6900, 4620, 1200, 315), 120);
    connect(chameleonButton1, &QAbstractButton::clicked, this,
            [this] { chameleonButton1_Click(); });
    connect(chameleonButton2, &QAbstractButton::clicked, this,
            [this] { chameleonButton2_Click(); });

    // Filled by the caller and never read: the address and the kind of the element under the
    // pointer.
    Frame1 = Place<QGroupBox>(this, "Frame1", TwipsRect(0, 0, 1500, 900));
    // setFields checks Opt0 for linkType "Link" and Opt1 for "IMG"; any other value leaves both
    // unchecked.
    Opt0 = new QRadioButton(QStringLiteral("Link"), Frame1);
    Opt0->setObjectName(QStringLiteral("Opt(0)"));
    Opt1 = new QRadioButton(QStringLiteral("Image"), Frame1);
    Opt1->setObjectName(QStringLiteral("Opt(1)"));
    for (QRadioButton* o : {Opt0, Opt1})
        o->setAutoExclusive(false); // "neither" is a valid state
    Frame1->hide();
    txtURL = Place<QLineEdit>(this, "txtURL", TwipsRect(0, 0, 1500, 315));
    txtURL->hide();

    // Focus runs URL, memo, tree, title, user ID, both password boxes, Confirm and Cancel;
    // showEvent starts it at the URL box.
    setTabOrder(txtPageURL, txtSel);
    setTabOrder(txtSel, TreeView1);
    setTabOrder(TreeView1, txtPageTITLE);
    setTabOrder(txtPageTITLE, TextLOGIN);
    setTabOrder(TextLOGIN, TextPWD);
    setTabOrder(TextPWD, TextPWD2);
    setTabOrder(TextPWD2, chameleonButton1);
    setTabOrder(chameleonButton1, chameleonButton2);
    // The pictures and the rules are decoration and never take focus.
    for (QWidget* w : std::initializer_list<QWidget*>{Pictureleft, Image1, Line1, Line2})
        w->setFocusPolicy(Qt::NoFocus);
}

void frmMain::buildGroupMenu() {
    // Builds the pop-up from lang::kLibraryGroupMenu, then wires each entry to its command through
    // a pointer to member. Adding a command therefore needs only one row in the table below.
    const widgets::PopupMenu<lang::GroupEntry> menu(this, lang::kLibraryGroupMenu);
    mnugroup = menu.menu();
    using E = lang::GroupEntry;
    const std::pair<E, void (frmMain::*)()> commands[] = {
        {E::Rename, &frmMain::mnureng_Click},   {E::Delete, &frmMain::mnudelg_Click},
        {E::NewRoot, &frmMain::mnunewrg_Click}, {E::ToRoot, &frmMain::mnuchgrg_Click},
        {E::New, &frmMain::mnunewg_Click},
    };
    // Each lambda captures its own member pointer by value, because the table is gone once this
    // method returns.
    for (const auto& [entry, command] : commands)
        connect(menu[entry], &QAction::triggered, this, [this, c = command] { (this->*c)(); });
}

void frmMain::load() {
    // The tree must be filled first: fillTree opens db_, and the language is then read from it.
    fillTree();
    // A language the tables lack shows the design numbers; an unreadable one shows English.
    lang::LanguageBase = vault::LanguageBaseFromStored(vault::ReadLanguage(db_), 0);
    lang::ApplyQtTranslations(lang::LanguageBase); // the message boxes' buttons
    lang::LocaliseForm(this, lang::LanguageBase, lang::Table::Library);
    // Captions are fitted only after localising, because the widths they need depend on the
    // language's texts.
    fitCaptions();
    widgets::FitCaptions(this);
}

// The form's label widths were drawn for one typeface; a caption that needs more room in the
// typeface at hand, or in a longer language, grows to the right instead of being cut off.
void frmMain::fitCaptions() {
    for (QLabel* label : findChildren<QLabel*>()) {
        if (label->property("tag").toString().isEmpty())
            continue;
        // A label may grow up to 4 pixels short of the form's right edge. Example: a 552-pixel
        // form and a label at x 270 give room 278; a size hint of 300 is capped to 278, which
        // replaces a current width of 70.
        const int room = width() - label->x() - 4;
        const int needed = qMin(label->sizeHint().width(), room);
        // Labels only grow; one whose text fits keeps its design width.
        if (needed > label->width())
            label->resize(needed, label->height());
    }
}

void frmMain::setFields(const AddLinkFields& fields) {
    widgets::LongRunWrap::SetPlainText(txtPageTITLE, fields.pageTitle);
    widgets::LongRunWrap::SetPlainText(txtPageURL, fields.pageUrl);
    txtURL->setText(fields.url);
    widgets::LongRunWrap::SetPlainText(txtSel, fields.selText);
    Opt0->setChecked(fields.linkType == QLatin1String("Link"));
    Opt1->setChecked(fields.linkType == QLatin1String("IMG"));
}

void frmMain::showFilled(const AddLinkFields& fields) {
    // ApplicationModal blocks the program's other windows while the dialog is open. show() returns
    // at once, and the outcome arrives through done().
    setWindowModality(Qt::ApplicationModal);
    show();
    setFields(fields);
}

void frmMain::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Typing starts in the URL box. raise and activateWindow bring the dialog in front of the
    // window it was opened from.
    txtPageURL->setFocus(Qt::OtherFocusReason);
    raise();
    activateWindow();
}

void frmMain::done(int result) {
    // Runs for Confirm, Cancel and the close button alike, so the connection opened by fillTree is
    // closed whenever the dialog ends.
    db_.close();
    QDialog::done(result);
}

// Opens the vault afresh and rebuilds the tree, every group shown expanded. The first root
// group becomes the current group.
void frmMain::fillTree() {
    // Each rebuild replaces db_ with a freshly opened connection, so the tree shows the vault as
    // it is now stored.
    db_ = vault::Connection::open(vaultPath_);
    // A sealed vault is filed into with its public key alone: no password, no reading.
    keys_ = vault::FilingKeys(db_);
    const vault::GroupTreeLoad load = vault::LoadGroupTree(db_, false);
    // With no root group, currentGroup_ keeps its previous value.
    if (!load.firstRootId.isEmpty())
        currentGroup_ = load.firstRootId;

    // filling_ stays set until the end, so that clear() and each new item's setters reach neither
    // nodeChosen nor nodeEdited.
    filling_ = true;
    TreeView1->clear();
    TreeView1->hide();
    const QIcon icon = GroupIcon();
    std::vector<QTreeWidgetItem*> made;
    made.reserve(load.nodes.size());
    for (const vault::TreeNode& g : load.nodes) {
        // A node's parent is an index into load.nodes and must come earlier in it, so its item is
        // already in made; a negative index makes a top-level item. Example: A with parent -1,
        // then B with parent 0, puts B under A.
        auto* node = g.parent < 0 ? new QTreeWidgetItem(TreeView1)
                                  : new QTreeWidgetItem(made[size_t(g.parent)]);
        node->setText(0, g.text);
        node->setData(0, kTagRole, g.tag());
        node->setIcon(0, icon);
        // The editable flag lets mnureng_Click open the in-place editor, while NoEditTriggers
        // keeps clicks from opening it.
        node->setFlags(node->flags() | Qt::ItemIsEditable);
        made.push_back(node);
    }
    TreeView1->expandAll();
    TreeView1->show();
    filling_ = false;
}

void frmMain::selectByText(const QString& text) {
    // Every node is visited, so when several share the text, the last one in tree order ends up
    // current. An empty text, as after deleting with nothing left to select, matches only nodes
    // with empty text.
    for (QTreeWidgetItemIterator it(TreeView1); *it; ++it) {
        if ((*it)->text(0) == text) {
            TreeView1->scrollToItem(*it);
            TreeView1->setCurrentItem(*it);
        }
    }
}

QTreeWidgetItem* frmMain::selectedNode() const {
    const auto selected = TreeView1->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

bool frmMain::hasNodes() const {
    return TreeView1->topLevelItemCount() > 0;
}

// Picking a group enables Confirm; picking nothing or a non-group node leaves it as it was.
void frmMain::nodeChosen(QTreeWidgetItem* item) {
    if (IsGroupNode(item))
        chameleonButton1->setEnabled(true);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TreeView1->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::RightButton) {
            treeRightPressed(press->globalPosition().toPoint());
            return true; // the menu acts on the selected group; the press selects nothing
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmMain::treeRightPressed(const QPoint& globalPos) {
    // With nothing selected, currentGroup_ keeps its previous value: the first root group from
    // fillTree, or "0".
    if (QTreeWidgetItem* node = selectedNode())
        currentGroup_ = GroupIdOf(node);
    mnugroup->popup(globalPos);
}

void frmMain::chameleonButton1_Click() {
    if (!hasNodes())
        return;
    // The password check comes before the group check, so a mismatch is reported even when no
    // group is selected.
    if (TextPWD->text() != TextPWD2->text()) {
        ui_.message(LibraryText(109));
        return;
    }
    QTreeWidgetItem* node = selectedNode();
    if (!IsGroupNode(node))
        return; // no group to file the item under
    if (txtPageTITLE->toPlainText().isEmpty())
        txtPageTITLE->setPlainText(kEmptyDescription);
    const vault::ItemFields fields{txtPageTITLE->toPlainText(), txtPageURL->toPlainText(),
                                   TextLOGIN->text(), TextPWD->text(), txtSel->toPlainText()};
    // A failed save has shown the engine's message; the dialog stays open with everything
    // typed, so that nothing is lost and the user may try again or cancel.
    if (!vault::Items(db_, keys_)
             .save(QStringLiteral("add"), fields, QString(), GroupIdOf(node), ui_))
        return;
    // Reached only when save returned true.
    ui_.message(kSaved);
    accept();
}

void frmMain::chameleonButton2_Click() {
    reject();
}

void frmMain::mnureng_Click() {
    if (!hasNodes())
        return;
    // This only opens the editor on the selected node; nodeEdited stores the new name when editing
    // ends.
    if (QTreeWidgetItem* node = selectedNode())
        TreeView1->editItem(node, 0);
}

void frmMain::nodeEdited(QTreeWidgetItem* item) {
    if (filling_ || !IsGroupNode(item))
        return;
    // Stored exactly as typed; a failure changes nothing and says nothing.
    vault::RenameGroup(GroupIdOf(item), item->text(0), db_);
}

void frmMain::mnuchgrg_Click() {
    QTreeWidgetItem* node = selectedNode();
    // Acts on the selected node, not on currentGroup_.
    if (!hasNodes() || !IsGroupNode(node))
        return;
    vault::MoveGroupToRoot(GroupIdOf(node), db_);
    fillTree();
}

void frmMain::mnunewg_Click() {
    // On an empty tree the new group goes at the root level ("0"). This is how the first group is
    // made, since New Root Group does nothing on an empty tree.
    if (!hasNodes())
        currentGroup_ = QStringLiteral("0");
    vault::NewGroup(currentGroup_, db_, ui_);
    fillTree();
    // The new group is found by its text, the name that vault::NewGroupName() gives.
    selectByText(vault::NewGroupName());
}

void frmMain::mnunewrg_Click() {
    if (!hasNodes())
        return;
    vault::NewRootGroup(db_, ui_);
    fillTree();
    selectByText(vault::NewGroupName());
}

void frmMain::mnudelg_Click() {
    if (!hasNodes())
        return;
    // The node to select afterwards is chosen and its text saved before deleting, because fillTree
    // clears the tree and frees every item. The choice follows the tree's selection, while the
    // deletion acts on currentGroup_ as taken at the right press.
    const QTreeWidgetItem* after = widgets::NodeToSelectAfterDelete(selectedNode());
    const QString reselect = after ? after->text(0) : QString();
    // HoldsItems reports that the group is not empty and leaves the tree alone; NotAnIdentifier
    // returns silently; Failed and Deleted both rebuild the tree.
    switch (vault::DeleteEmptyGroup(currentGroup_, db_, ui_)) {
    case vault::GroupDeletion::HoldsItems:
        ui_.message(LibraryText(121));
        return;
    case vault::GroupDeletion::NotAnIdentifier:
        return;
    case vault::GroupDeletion::Failed:
    case vault::GroupDeletion::Deleted:
        break;
    }
    fillTree();
    selectByText(reselect);
}

} // namespace orvik
