/*
 * Shows favourites and browser bookmarks as one tree, with a root for each source, and adds the
 * selected favourite or folder to the vault. The constructor adds a root for the favourites folder
 * and one for each browser profile. OpenBookmarksFile adds a root for each bookmarks file opened
 * later. Each tree item is mapped to its node in nodes_, and each root item to its source in
 * rootOf_, so a selection leads back to both its node and any error its source reported. AddTo
 * puts the selection into the session's current group; ToRoot puts it at the root level.
 */
#include "app/tools/selectfromfav.h"
#include "widgets/CaptionFit.h"

#include "app/tools/BookmarksHtml.h"
#include "app/tools/DialogParts.h"
#include "app/tools/FavoriteImport.h"
#include "lang/LanguageBase.h"
#include "lang/LocaliseForm.h"
#include "lang/Messages.h"
#include "lang/StringTable.h"
#include "vault/GroupCommands.h"
#include "widgets/Pictures.h"
#include "widgets/chameleonButton.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tessel {

namespace {

// The string-table text that reports a finished import.
constexpr int kSaveDone = 180;

// The root and the folders show the closed-group picture, favourites the item picture.
QIcon treePicture(const FavoriteNode& node, bool isRoot) {
    // Decided by position as well as by kind, so every root shows the group picture even when its
    // node is not a folder.
    const char* picture = isRoot || node.isFolder() ? widgets::pictures::kTreeClosedGroup
                                                    : widgets::pictures::kTreeItem;
    return widgets::pictures::PictureIcon(QLatin1String(picture),
                                          widgets::pictures::kTreeImageSize);
}

} // namespace

selectfromfav::selectfromfav(SessionState& state, vault::Items items, widgets::UserDialogs& ui,
                             const QString& favoritesFolder, const QList<BookmarkProfile>& profiles,
                             QWidget* parent)
    : QDialog(parent), state_(state), items_(std::move(items)), ui_(ui) {
    setObjectName(QStringLiteral("selectfromfav"));
    setWindowTitle(QStringLiteral("Import From IE Favorite"));
    build();
    // The favourites root carries an empty error text, while each profile brings whatever error
    // its loading produced.
    addRoot(BookmarkSource{LoadFavoriteTree(favoritesFolder), QString()});
    for (const BookmarkProfile& profile : profiles)
        addRoot(LoadBookmarkProfile(profile));
    MakeTopmost(this);
    lang::LocaliseForm(this, lang::LanguageBase);
    widgets::FitCaptions(this);
    const QString group = currentGroupName();
    // A null name leaves the tooltip as it is. Any other name, even an empty one, is appended
    // after " To ".
    if (!group.isNull())
        addAction_->setToolTip(addAction_->toolTip() + QStringLiteral(" To ") + group);
    resize(widgets::TwipsToPixels(5200), widgets::TwipsToPixels(6000));
}

void selectfromfav::build() {
    tvTreeView = new QTreeWidget(this);
    tvTreeView->setObjectName(QStringLiteral("tvTreeView"));
    tvTreeView->setHeaderHidden(true);
    // Every change of the current item, whether by mouse, keys or code, updates the label and the
    // root button.
    connect(tvTreeView, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { nodeSelected(item); });

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);

    auto* Toolbar1 = MakeToolBar(QStringLiteral("Toolbar1"), this);
    addAction_ = AddToolButton(Toolbar1, widgets::pictures::kToolSave, 150);
    rootAction_ = AddToolButton(Toolbar1, widgets::pictures::kTreeClosedGroup, 151);
    QAction* back = AddToolButton(Toolbar1, widgets::pictures::kToolReturn, 152);
    // Stays off until a folder from a source without an error is selected.
    rootAction_->setEnabled(false);
    connect(addAction_, &QAction::triggered, this, &selectfromfav::AddTo);
    connect(rootAction_, &QAction::triggered, this, &selectfromfav::ToRoot);
    connect(back, &QAction::triggered, this, &QDialog::close);

    auto* ButtonAddto = MakeButton(QStringLiteral("ButtonAddto"), 150, this);
    auto* ButtonConfirm = MakeButton(QStringLiteral("ButtonConfirm"), 151, this);
    auto* ButtonCancel = MakeButton(QStringLiteral("ButtonCancel"), 154, this);
    connect(ButtonAddto, &QAbstractButton::clicked, this, &selectfromfav::AddTo);
    // The buttons run the same slots as the toolbar actions, so both routes behave alike.
    connect(ButtonConfirm, &QAbstractButton::clicked, this, &selectfromfav::ToRoot);
    connect(ButtonCancel, &QAbstractButton::clicked, this, &QDialog::close);
    // Its caption is no text of the string tables, so it carries no text number.
    auto* ButtonOpenFile = MakeButton(QStringLiteral("ButtonOpenFile"), 0, this);
    ButtonOpenFile->setProperty("tag", QVariant());
    ButtonOpenFile->setText(lang::Message(lang::Msg::BookmarksOpenFile));
    connect(ButtonOpenFile, &QAbstractButton::clicked, this, &selectfromfav::OpenBookmarksFile);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Toolbar1);
    buttons->addStretch();
    buttons->addWidget(ButtonOpenFile);
    buttons->addWidget(ButtonAddto);
    buttons->addWidget(ButtonConfirm);
    buttons->addWidget(ButtonCancel);
    auto* form = new QVBoxLayout(this);
    form->addWidget(tvTreeView, 1);
    form->addWidget(Label1);
    form->addLayout(buttons);
}

void selectfromfav::addRoot(BookmarkSource source) {
    // The root item is created as a top-level item of the tree before its source is walked.
    roots_.push_back(Root{std::move(source), new QTreeWidgetItem(tvTreeView)});
    const Root& root = roots_.back();
    rootOf_.insert(root.item, &root);
    fillTree(root.source.root, root.item, true);
    // The source's error is kept on the root as a tooltip, so a failed source still appears as a
    // root whose error can be read.
    if (!root.source.error.isEmpty())
        root.item->setToolTip(0, root.source.error);
    root.item->setExpanded(true); // a root opens on its direct children
}

void selectfromfav::fillTree(const FavoriteNode& node, QTreeWidgetItem* item, bool isRoot) {
    // Registers every item, the root included, so any item can be looked up to its node.
    nodes_.insert(item, &node);
    item->setText(0, node.text);
    // The tooltip shows the node's key.
    item->setToolTip(0, node.key);
    item->setIcon(0, treePicture(node, isRoot));
    for (const FavoriteNode& child : node.children)
        fillTree(child, new QTreeWidgetItem(item), false);
}

const FavoriteNode* selectfromfav::selectedNode() const {
    // Null when nothing is current or when the current item has no node.
    return nodes_.value(tvTreeView->currentItem(), nullptr);
}

QString selectfromfav::selectedError() const {
    QTreeWidgetItem* item = tvTreeView->currentItem();
    // Climbs to the top-level item, the only kind registered in rootOf_. With no current item the
    // loop leaves a null, and the result is a null string.
    while (item && item->parent())
        item = item->parent();
    const Root* root = rootOf_.value(item, nullptr);
    return root ? root->source.error : QString();
}

void selectfromfav::nodeSelected(QTreeWidgetItem* item) {
    const FavoriteNode* node = nodes_.value(item, nullptr);
    const QString error = selectedError();
    // A source error takes precedence over the node's text, so every item under a failed root
    // shows that error.
    const QString text = !error.isEmpty() ? error : node ? node->text : QString();
    Label1->setText(text);
    Label1->setToolTip(text);
    // Enabled only for a folder whose source loaded without an error.
    rootAction_->setEnabled(node && node->isFolder() && error.isEmpty());
}

void selectfromfav::reportDone(const FavoriteNode& node) {
    QString text = lang::Text(kSaveDone);
    // Example: a folder with 3 entries skipped below it gives the done text, a line break and the
    // skipped message filled with 3. With none skipped, only the done text is shown.
    if (const int skipped = SkippedBelow(node); skipped > 0)
        text += QLatin1Char('\n') + lang::Message(lang::Msg::ImportSkipped).arg(skipped);
    ui_.message(text);
}

QString selectfromfav::currentGroupName() const {
    // Looks up the name from the session's current group id.
    return vault::GroupName(state_.Linkid, items_.connection());
}

void selectfromfav::AddTo() {
    const FavoriteNode* node = selectedNode();
    if (!node)
        return;
    // A node under a failed source is refused with that source's error before anything is added.
    if (const QString error = selectedError(); !error.isEmpty()) {
        ui_.message(error);
        return;
    }
    // Only a successful add is reported here; on failure this method shows nothing more.
    if (AddFavorite(*node, state_.Linkid, items_, ui_))
        reportDone(*node);
}

void selectfromfav::ToRoot() {
    const FavoriteNode* node = selectedNode();
    if (const QString error = selectedError(); node && !error.isEmpty()) {
        ui_.message(error);
        return;
    }
    // A failed add ends here, without the done message.
    if (node && !AddFavoriteToRoot(*node, items_, ui_))
        return;
    // A folder's report can include the count of skipped entries, while a single favourite gets
    // only the done text.
    if (node && node->isFolder())
        reportDone(*node);
    else
        ui_.message(lang::Text(kSaveDone));
}

void selectfromfav::OpenBookmarksFile() {
    const QString path = ui_.openFile(widgets::FileDialogRequest{
        lang::Message(lang::Msg::BookmarksOpenFile), lang::Message(lang::Msg::BookmarksFileFilter),
        QString(), QDir::homePath()});
    if (path.isEmpty())
        return;
    // A file that fails to load is reported, and no root is added for it.
    BookmarkSource source = LoadBookmarksHtml(path, QFileInfo(path).fileName());
    if (!source.error.isEmpty()) {
        ui_.message(source.error);
        return;
    }
    addRoot(std::move(source));
    // Selecting the new root fires currentItemChanged, so the label and the root button reflect it
    // at once.
    tvTreeView->setCurrentItem(roots_.back().item);
}

} // namespace tessel
