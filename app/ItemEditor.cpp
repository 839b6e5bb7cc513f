/*
 * Builds the item editor panel: six captions over six boxes, a local-file check box with its
 * caption, a three-button toolbar, and the generator and show/hide buttons beside the passwords.
 * Boxes 0, 1 and 4 are multi-line, boxes 3 and 5 are password boxes, and box 2 is a plain line.
 * setFields fills the boxes from an item and fields reads them back; box 5 repeats the password
 * and is never read back. Clicking a caption, or pressing a copy key, empties the clipboard and
 * then offers the user ID or the password through the ClipboardGuard. An event filter takes the
 * editor's keys away from the boxes, and arrange places everything in twips from
 * ArrangeEditorPanel whenever the panel is resized.
 */
#include "app/ItemEditor.h"

#include "widgets/CaptionFit.h"

#include "app/ClickLabel.h"
#include "app/ClipboardGuard.h"
#include "app/EditorLayout.h"
#include "app/KeyboardShortcuts.h"
#include "app/MultiLineBox.h"
#include "app/SecretBox.h"
#include "lang/Messages.h"
#include "lang/StringTable.h"
#include "widgets/Pictures.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>

namespace tessel {

namespace {

// Caption numbers by box index; each caption takes its number as its tag and, at first, as its
// text.
constexpr int kLabelNumbers[6] = {168, 169, 171, 172, 174, 173};

// These are the boxes that setFields fills with the description, the address and the memo.
bool isMultiLine(int index) {
    return index == 0 || index == 1 || index == 4;
}

// These are the password and its repeat.
bool isPassword(int index) {
    return index == 3 || index == 5;
}

// Text numbers of the toolbar buttons' tooltips; "del" has none in the table.
constexpr int kReturnTip = 152;
constexpr int kSaveTip = 153;

// The editor's keys that its boxes must not keep for themselves.
constexpr Shortcut kEditorKeys[] = {Shortcut::Save, Shortcut::Return, Shortcut::CopyUserId,
                                    Shortcut::CopyPassword, Shortcut::OpenAddress};

// A password box counts its selection only while its text shows, so while the text is hidden
// Ctrl+C still reaches the editor and copies the password as a secret.
bool hasSelectedText(const QWidget* box) {
    if (auto* multi = qobject_cast<const QPlainTextEdit*>(box))
        return multi->textCursor().hasSelection();
    if (auto* line = qobject_cast<const QLineEdit*>(box))
        return line->hasSelectedText() && line->echoMode() == QLineEdit::Normal;
    return false;
}

// As MultiLineBox does: a stored text opens whole, typing never makes it longer than the limit
// or than that text.
void SetWholeText(QLineEdit* box, const QString& text) {
    // The limit is the larger of kMaxLength and the text's length, so a stored text longer than
    // the limit is neither cut nor allowed to grow.
    box->setMaxLength(int(std::max<qsizetype>(ItemEditor::kMaxLength, text.size())));
    box->setText(text);
}

} // namespace

ItemEditor::ItemEditor(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Picture2"));
    setAutoFillBackground(true);

    for (int i = 0; i < 6; ++i) {
        auto* label = new ClickLabel(this);
        label->setObjectName(QStringLiteral("Label1_%1").arg(i));
        label->setProperty("tag", QString::number(kLabelNumbers[i]));
        label->setProperty("index", i);
        label->setText(QString::number(kLabelNumbers[i]));
        // Only the user ID and password captions show the pressed look, because only those two
        // copy anything.
        label->setPressedLook(i == 2 || i == 3);
        // Every caption click first empties the clipboard; only captions 2 and 3 then offer their
        // box's text.
        connect(label, &ClickLabel::clicked, this, [this, i] { copyForLabel(i); });
        labels_[i] = label;

        if (isMultiLine(i)) {
            auto* multi = new MultiLineBox(kMaxLength, this);
            multi->document()->setDocumentMargin(2); // a line fits the one-line design height
            boxes_[i] = multi;
        } else if (isPassword(i)) {
            auto* secret = new SecretBox(this);
            secret->setMaxLength(kMaxLength);
            boxes_[i] = secret;
        } else {
            auto* line = new QLineEdit(this);
            line->setMaxLength(kMaxLength);
            boxes_[i] = line;
        }
        boxes_[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        boxes_[i]->setProperty("index", i);
        // The filter lets the editor's keys pass through the box to the editor's actions.
        boxes_[i]->installEventFilter(this);
    }
    // Box 1 was built as a MultiLineBox in the loop above, so this cast holds; its double click is
    // passed on as addressDoubleClicked.
    connect(static_cast<MultiLineBox*>(boxes_[1]), &MultiLineBox::doubleClicked, this,
            &ItemEditor::addressDoubleClicked);
    // Tab walks the boxes in the order they stand on the panel.
    for (int i : {0, 1, 2, 3, 5})
        setTabOrder(boxes_[i], boxes_[i == 5 ? 4 : (i == 3 ? 5 : i + 1)]);

    check_ = new QCheckBox(QStringLiteral("Local File"), this);
    check_->setObjectName(QStringLiteral("Check1"));
    localFile_ = new ClickLabel(this);
    localFile_->setObjectName(QStringLiteral("Labexe"));
    localFile_->setProperty("tag", QStringLiteral("170"));
    localFile_->setText(QStringLiteral("170"));
    localFile_->setCursor(Qt::PointingHandCursor);
    localFile_->hide();
    connect(check_, &QCheckBox::clicked, this, [this](bool ticked) {
        localFile_->setVisible(ticked);
        arrange(); // the captions beside it fit anew
    });
    connect(localFile_, &ClickLabel::clicked, this, &ItemEditor::localFileClicked);

    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName(QStringLiteral("Toolbar1"));
    toolbar_->setMovable(false);
    toolbar_->setFloatable(false);
    toolbar_->setContentsMargins(0, 0, 0, 0);
    toolbar_->setStyleSheet(
        QStringLiteral("QToolBar { spacing: 0px; padding: 0px; border: 0px; }"));
    toolbar_->setIconSize(QSize(16, 16)); // three buttons in the toolbar's design size
    // Each button carries the key that ToolbarClick acts on.
    const struct {
        QAction* EditorButtons::*button;
        const char* key;
        const char* picture;
    } buttons[] = {
        {&EditorButtons::back, "return", widgets::pictures::kToolReturn},
        {&EditorButtons::save, "save", widgets::pictures::kToolSave},
        {&EditorButtons::del, "del", widgets::pictures::kToolDelete},
    };
    // Each action's object name and data are its key, and triggering it emits toolbarClicked with
    // that key; the pointer to member stores the action in its slot of buttons_.
    for (const auto& [button, key, picture] : buttons) {
        QAction* action =
            toolbar_->addAction(widgets::pictures::PictureIcon(QLatin1String(picture),
                                                               widgets::pictures::kToolImageSize),
                                QString());
        action->setObjectName(QLatin1String(key));
        action->setData(QLatin1String(key));
        connect(action, &QAction::triggered, this,
                [this, k = QString::fromLatin1(key)] { emit toolbarClicked(k); });
        buttons_.*button = action;
    }

    generate_ = new QToolButton(this);
    generate_->setObjectName(QStringLiteral("Generate"));
    generate_->setIcon(
        widgets::pictures::PictureIcon(QLatin1String(widgets::pictures::kGeneratePassword),
                                       widgets::pictures::kSmallButtonImageSize));
    generate_->setIconSize(widgets::pictures::kSmallButtonImageSize);
    generate_->setAutoRaise(true);
    connect(generate_, &QToolButton::clicked, this, &ItemEditor::generatorRequested);
    reveal_ = new QToolButton(this);
    reveal_->setObjectName(QStringLiteral("Reveal"));
    reveal_->setCheckable(true);
    reveal_->setAutoRaise(true);
    reveal_->setIconSize(widgets::pictures::kSmallButtonImageSize);
    // Toggling the switch goes through setPasswordsShown, which also swaps the switch's picture
    // and tooltip.
    connect(reveal_, &QToolButton::toggled, this, &ItemEditor::setPasswordsShown);

    // No delay is set here, so the guard keeps its default.
    guard_ = new ClipboardGuard(QGuiApplication::clipboard(), this);
    buildKeys();
    // Localise needs the toolbar actions and the reveal switch to exist already, because it sets
    // their tips and calls setPasswordsShown; arrange runs last, once everything exists.
    Localise();
    arrange();
}

void ItemEditor::buildKeys() {
    // With WidgetWithChildrenShortcut the keys act only while the focus is in the editor or in one
    // of its boxes.
    for (Shortcut key : kEditorKeys)
        keys_.add(key, this, Qt::WidgetWithChildrenShortcut);
    // The Save and Return keys emit the same keys as the toolbar buttons, so a single handler
    // serves both.
    connect(keyAction(Shortcut::Save), &QAction::triggered, this,
            [this] { emit toolbarClicked(QStringLiteral("save")); });
    connect(keyAction(Shortcut::Return), &QAction::triggered, this,
            [this] { emit toolbarClicked(QStringLiteral("return")); });
    connect(keyAction(Shortcut::CopyUserId), &QAction::triggered, this,
            [this] { copyForLabel(2); });
    connect(keyAction(Shortcut::CopyPassword), &QAction::triggered, this,
            [this] { copyForLabel(3); });
    connect(keyAction(Shortcut::OpenAddress), &QAction::triggered, this,
            &ItemEditor::addressRequested);
}

QAction* ItemEditor::keyAction(Shortcut key) const {
    return keys_.find(key);
}

// The boxes would keep Ctrl+S, Ctrl+B, Ctrl+U and Escape for their own editing commands, and
// Ctrl+C always; the editor takes them, and Ctrl+C only while the box has nothing selected.
bool ItemEditor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        for (Shortcut s : kEditorKeys) {
            if (!Matches(key, s))
                continue;
            // While the box has text selected, Ctrl+C remains the box's own copy command.
            if (s == Shortcut::CopyPassword && hasSelectedText(qobject_cast<QWidget*>(watched)))
                return false;
            event->ignore(); // not overridden: the shortcut goes to the editor's action
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Boxes 3 and 5 are the only boxes built as SecretBox, so these two casts hold.
SecretBox* ItemEditor::passwordBox() const {
    return static_cast<SecretBox*>(boxes_[3]);
}

SecretBox* ItemEditor::repeatBox() const {
    return static_cast<SecretBox*>(boxes_[5]);
}

void ItemEditor::setPasswordsShown(bool shown) {
    passwordBox()->setShown(shown);
    repeatBox()->setShown(shown);
    if (reveal_->isChecked() != shown)
        reveal_->setChecked(shown); // calls back once, with the same state
    // The switch offers the opposite of what the boxes show.
    using namespace widgets::pictures;
    reveal_->setIcon(
        PictureIcon(QLatin1String(shown ? kHidePassword : kShowPassword), kSmallButtonImageSize));
    reveal_->setToolTip(lang::Message(shown ? lang::Msg::Hide : lang::Msg::Show));
}

// Fills both password boxes, so that the password and its repeat agree.
void ItemEditor::usePassword(const QString& password) {
    setBoxText(3, password);
    setBoxText(5, password);
}

// Rebuilds the tooltips in the current language, adding each toolbar button's key text. Calling
// setPasswordsShown with the switch's current state renews its picture and tooltip without
// changing what the boxes show.
void ItemEditor::Localise() {
    using lang::Msg;
    const auto tip = [](const QString& text, Shortcut key) {
        return lang::WithShortcut(text, KeyText(key));
    };
    buttons_.back->setToolTip(tip(lang::Text(kReturnTip).trimmed(), Shortcut::Return));
    buttons_.save->setToolTip(tip(lang::Text(kSaveTip).trimmed(), Shortcut::Save));
    buttons_.del->setToolTip(lang::Message(Msg::DeleteTip));
    generate_->setToolTip(lang::Message(Msg::GeneratorButtonTip));
    setPasswordsShown(reveal_->isChecked());
}

// A MultiLineBox is tried first; every other box is a QLineEdit or one of its subclasses.
QString ItemEditor::boxText(int index) const {
    if (auto* multi = qobject_cast<MultiLineBox*>(boxes_[index]))
        return multi->text();
    return static_cast<QLineEdit*>(boxes_[index])->text();
}

void ItemEditor::setBoxText(int index, const QString& text) {
    if (auto* multi = qobject_cast<MultiLineBox*>(boxes_[index]))
        multi->setText(text);
    else
        SetWholeText(static_cast<QLineEdit*>(boxes_[index]), text);
}

// The password fills both box 3 and its repeat in box 5, and both start hidden.
void ItemEditor::setFields(const vault::ItemFields& f) {
    setBoxText(0, f.description);
    setBoxText(1, f.address);
    setBoxText(2, f.userId);
    setBoxText(3, f.password);
    setBoxText(4, f.memo);
    setBoxText(5, f.password);
    setPasswordsShown(false);
}

vault::ItemFields ItemEditor::fields() const {
    // Box 5 is not read back, so the password comes from box 3 alone.
    return {boxText(0), boxText(1), boxText(2), boxText(3), boxText(4)};
}

// Clearing the boxes also hides the passwords again.
void ItemEditor::clearBoxes() {
    for (int i = 0; i < 6; ++i)
        setBoxText(i, QString());
    setPasswordsShown(false);
}

// Because the clipboard is emptied first, a click on any caption other than the user ID or
// password still takes the last secret off.
void ItemEditor::copyForLabel(int index) {
    guard_->clear();
    if (index == 2 || index == 3)
        guard_->copy(boxText(index));
}

void ItemEditor::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

void ItemEditor::arrange() {
    // The panel size goes to twips, the layout is computed in twips, and each rectangle comes back
    // in pixels. For example, a panel 300 twips taller than 4090 gives the memo box and the
    // toolbar 300 twips more.
    const EditorGeometry g = ArrangeEditorPanel(PixelsToTwips(width()), PixelsToTwips(height()));
    for (int i = 0; i < 6; ++i) {
        boxes_[i]->setGeometry(TwipsToPixels(g.boxes[i]));
        labels_[i]->setGeometry(TwipsToPixels(g.labels[i]));
    }
    check_->setGeometry(TwipsToPixels(g.check));
    localFile_->setGeometry(TwipsToPixels(g.localFile));
    toolbar_->setGeometry(TwipsToPixels(g.toolbar));
    generate_->setGeometry(TwipsToPixels(g.generate));
    reveal_->setGeometry(TwipsToPixels(g.reveal));
    // Captions fit only against the real size, so a hidden panel leaves this to showEvent.
    if (isVisible())
        widgets::FitCaptions(this);
}

// The panel is arranged while hidden too; its captions fit once it shows at its real size.
void ItemEditor::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    widgets::FitCaptions(this);
}

} // namespace tessel
