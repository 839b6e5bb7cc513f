/*
 * Runs the main window: it builds the strips, the tree, the item editor and the login panel, lays
 * them out from twip geometry, and drives a session from the password check to the log-out. A
 * login waits out any unlock delay, checks the password (on a worker thread for a sealed vault),
 * then loads the settings and the group tree and starts a one-second timer whose ticks can log
 * off; activity anywhere in the program resets the count. Group and item commands write through
 * the open connection db_, then reload the whole session and reselect a node by its text. Opening
 * addresses, popups, import, exit and the generator go through std::function handlers that the
 * constructor fills with defaults and the setters replace.
 */
#include "app/main.h"

#include "app/ActivityFilter.h"
#include "app/AddressUrl.h"
#include "app/ClearOfDelegate.h"
#include "app/ClickLabel.h"
#include "app/ClipboardGuard.h"
#include "app/EditorLayout.h"
#include "app/GroupTreeView.h"
#include "app/ItemEditor.h"
#include "app/PasswordGenerator.h"
#include "app/PasswordGeneratorDialog.h"
#include "app/PopupMenus.h"
#include "app/SessionClock.h"
#include "app/TreeNodeItem.h"
#include "app/tools/BackupFormat.h"
#include "app/tools/StartFolders.h"
#include "app/tools/selectfromfav.h"
#include "lang/DisplayText.h"
#include "lang/LanguageBase.h"
#include "lang/LocaliseForm.h"
#include "lang/Messages.h"
#include "lang/StringTable.h"
#include "vault/GroupCommands.h"
#include "vault/GroupTree.h"
#include "vault/SealedVault.h"
#include "vault/Settings.h"
#include "vault/databasefunc.h"
#include "widgets/CaptionFit.h"
#include "widgets/FormKit.h"
#include "widgets/Pictures.h"
#include "widgets/TreeSelection.h"
#include "widgets/chameleonButton.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QToolButton>

namespace tessel {

namespace {

// The pause between two levels of the picture's fade after a login and before a log-out.
constexpr int kFadeDelayMs = 80;

// A strip painted with a tile of its picture, repeated.
QWidget* makeStrip(QWidget* parent, const QString& name, const char* tile, const QSize& size) {
    // The tile is rendered once at the given size and set as the window brush. Qt repeats a
    // textured brush over the whole widget, and auto-fill makes the widget paint it.
    auto* strip = new QWidget(parent);
    strip->setObjectName(name);
    strip->setAutoFillBackground(true);
    QPalette p = strip->palette();
    p.setBrush(QPalette::Window,
               QBrush(widgets::pictures::RenderPicture(QLatin1String(tile), size)));
    strip->setPalette(p);
    return strip;
}

QLabel* makePicture(QWidget* parent, const QString& name, const char* picture, const QSize& size) {
    // The picture is rendered once at the given size; the label's own geometry comes later from
    // the layout.
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setPixmap(widgets::pictures::RenderPicture(QLatin1String(picture), size));
    return label;
}

} // namespace

main::main(widgets::UserDialogs& ui, const QString& vaultPath, QWidget* parent)
    : QWidget(parent), ui_(ui), vaultPath_(vaultPath) {
    setObjectName(QStringLiteral("main"));
    setWindowTitle(QStringLiteral("Orvik ") + QStringLiteral(TESSEL_VERSION));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // The minimum size is the design minimum in twips, turned into pixels; the window starts at
    // exactly that size.
    setMinimumSize(TwipsToPixels(kMinWindowWidth), TwipsToPixels(kMinWindowHeight));
    resize(minimumSize());

    // These defaults let the window work on its own; a frame that owns it swaps them through the
    // set…Handler and setUrlOpener, setMenuPopup and setGeneratorRunner setters.
    openUrl_ = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    popup_ = [](QMenu* menu, const QPoint& at) { menu->exec(at); };
    // The import dialog runs modally in place; ImportFavourites reloads the session once it
    // returns.
    showImport_ = [this] {
        selectfromfav import(state_, VaultItems(), ui_, FavoritesFolder(),
                             FindBookmarkProfiles(QDir::homePath()), this);
        import.exec();
    };
    exitProgram_ = [this] {
        // close comes first, so closeEvent forgets the keys and clears the clipboard before the
        // event loop is told to end with code 0.
        close();
        QCoreApplication::exit(0);
    };
    runGenerator_ = [this]() -> std::optional<QString> {
        // One random source serves every run of the generator; it is made on the first run.
        static SystemRandom random;
        QString error;
        // A word list that cannot be loaded gives an empty list, and the error text is handed to
        // the dialog instead.
        const QStringList words = LoadWordList(WordListPath(), &error).value_or(QStringList());
        PasswordGeneratorDialog dialog(random, words, error, this);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.password();
    };

    // The controls must exist before Localise sets their texts. The stored language becomes the
    // base, with 0 as the fallback.
    buildControls();
    storedLanguage_ = vault::ReadLanguage(vaultPath_);
    lang::LanguageBase = vault::LanguageBaseFromStored(storedLanguage_, 0);
    Localise();

    // Every key, click and movement anywhere in the program counts as activity.
    activity_ = new ActivityFilter([this] { state_.timecnt = 0; }, this);
    // The filter watches the whole application, not just this window; the destructor removes it
    // again.
    qApp->installEventFilter(activity_);

    // Both timers tick once a second. Timer1 counts the session towards log-off, and UnlockTimer
    // counts down the wait before a password is checked.
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, &main::Timer1Tick);
    unlockTimer_ = new QTimer(this);
    unlockTimer_->setObjectName(QStringLiteral("UnlockTimer"));
    unlockTimer_->setInterval(1000);
    connect(unlockTimer_, &QTimer::timeout, this, &main::UnlockWaitTick);

    // The logged-out state.
    countdown_->hide();
    setButtonsEnabled(false);
    editor_->hide();
    picImage_->hide();
    loginPanel_->raise();
    password_->setFocus();
    state_.timecnt = 0;
    // Laid out after the logged-out controls are set, so ApplyLayout raises the login panel over
    // everything else in the main area.
    arrange();

    // The fade: Picsrc is the picture that fades in on Picimage, Picsrc2 the work picture.
    picsrc_ = widgets::pictures::RenderOpaque(QLatin1String(widgets::pictures::kPicimage),
                                              widgets::pictures::kPicimageSize,
                                              palette().color(QPalette::Window));
    fade_.setPic1(&picsrc_);
    fade_.setPic2(&picsrc2_);
    fade_.setPic3(picImage_);
    // Setup follows the three assignments, since it needs the pictures it works on.
    fade_.Setup();
}

main::~main() {
    qApp->removeEventFilter(activity_);
    // An unlock still running is waited for before the rest of the window goes.
    if (unlockThread_)
        unlockThread_->wait();
    // The clipboard and the keys are cleared here as well as in closeEvent, for a window destroyed
    // without being closed.
    editor_->clipboardGuard()->clearIfOurs();
    db_.close();
    forgetKeys();
}

// --- Building ---

void main::buildControls() {
    buildFrame();

    // The tree comes after buildFrame, because its delegate needs the search button.
    tree_ = new GroupTreeView(this);
    {
        using namespace widgets::pictures;
        const auto icon = [](const char* path) {
            return PictureIcon(QLatin1String(path), kTreeImageSize);
        };
        tree_->setNodeImages(icon(kTreeClosedGroup), icon(kTreeSelectedGroup), icon(kTreeItem),
                             icon(kTreeSelectedItem));
    }
    // The search button floats over the tree's top-right corner; no row runs under it.
    tree_->setItemDelegate(new ClearOfDelegate(tree_, searchButton_));
    connectTree(); // after the delegate: a rename ends through the delegate the tree uses

    editor_ = new ItemEditor(this);
    connect(editor_, &ItemEditor::toolbarClicked, this, &main::ToolbarClick);
    connect(editor_, &ItemEditor::addressDoubleClicked, this, &main::OpenAddress);
    connect(editor_, &ItemEditor::localFileClicked, this, &main::PickLocalFile);
    connect(editor_, &ItemEditor::addressRequested, this, &main::OpenAddress);
    connect(editor_, &ItemEditor::generatorRequested, this, &main::ShowGenerator);
    // The guard reads the delay each time it runs, so a value changed by the next session load
    // applies at once.
    editor_->clipboardGuard()->setDelaySource([this] { return state_.ClipboardSeconds; });

    buildLoginPanel();

    groupMenu_ = BuildGroupMenu(this);
    using E = lang::GroupEntry;
    // Each group menu entry is tied to its slot here, so a new entry needs one line in this table.
    const std::pair<E, void (main::*)()> commands[] = {
        {E::Rename, &main::RenameGroup},
        {E::Delete, &main::DeleteGroup},
        {E::NewRoot, &main::NewRootGroup},
        {E::ToRoot, &main::ChangeToRootGroup},
        {E::New, &main::NewGroup},
        {E::AddItem, &main::AddItem},
        {E::Import, &main::ImportFavourites},
        {E::Refresh, &main::Refresh},
    };
    for (const auto& [entry, slot] : commands)
        connect(groupMenu_[entry], &QAction::triggered, this, slot);
    // The keys come last: the new-item key is owned by the tree, which exists by now.
    buildKeys();
}

void main::buildKeys() {
    // keys_.add makes the action on its owner with the given context. slot is auto so it can take
    // both lambdas and member pointers.
    const auto add = [this](Shortcut key, QWidget* owner, Qt::ShortcutContext context, auto slot) {
        connect(keys_.add(key, owner, context), &QAction::triggered, this, slot);
    };
    // Search and log-off work anywhere in the window but act only while logged in.
    add(Shortcut::Search, this, Qt::WindowShortcut, [this] {
        if (loggedIn_)
            emit searchRequested();
    });
    add(Shortcut::LogOff, this, Qt::WindowShortcut, [this] {
        if (loggedIn_)
            Logout();
    });
    // This key works only while the tree or one of its children has the focus.
    add(Shortcut::NewItem, tree_, Qt::WidgetWithChildrenShortcut,
        [this] { AddItemToCurrentGroup(); });
}

QAction* main::keyAction(Shortcut key) const {
    return keys_.find(key);
}

void main::buildFrame() {
    using namespace widgets::pictures;
    setWindowIcon(ProgramIcon());
    picture3_ = makeStrip(this, QStringLiteral("Picture3"), kPicture3, kStripTileSize);
    picture1_ = makeStrip(this, QStringLiteral("Picture1"), kPicture1, kStripTileSize);
    pictureLeft_ = makeStrip(this, QStringLiteral("Pictureleft"), kPictureleft, kLeftTileSize);

    toolStrip_ = new QWidget(this);
    toolStrip_->setObjectName(QStringLiteral("Picturetool"));
    // The tree-height switch: Image2 with the short tree, Image1 with the tall one.
    image2_ = makePicture(toolStrip_, QStringLiteral("Image2"), kImage2, kSwitchSize);
    // Both switch pictures get one rectangle in ApplyLayout; Image1 starts hidden, so Image2, the
    // short-tree picture, shows.
    image1_ = makePicture(toolStrip_, QStringLiteral("Image1"), kImage1, kSwitchSize);
    image1_->hide();
    // The numbers are string-table ids; Localise reads 141 again for the log-out button's tool
    // tip.
    logoutButton_ = widgets::MakeButton(QStringLiteral("chameleonButton1"), 141, toolStrip_);
    logoutButton_->setProperty("index", 1);
    menuButton_ = widgets::MakeButton(QStringLiteral("chameleonButton1"), 143, toolStrip_);
    menuButton_->setProperty("index", 2);
    connect(logoutButton_, &QAbstractButton::clicked, this, &main::Logout);
    connect(menuButton_, &QAbstractButton::clicked, this, &main::menuButtonClicked);

    // The countdown's parent is the window, not the tool strip, so ApplyLayout and showEditor can
    // raise it above the main area.
    countdown_ = new QLabel(this);
    countdown_->setObjectName(QStringLiteral("Label3"));
    countdown_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    picImage_ = new QLabel(this);
    picImage_->setObjectName(QStringLiteral("Picimage"));
    // Scaled contents stretch the fading picture over whatever rectangle the layout gives
    // Picimage.
    picImage_->setScaledContents(true);

    bottomLabel_ = new QLabel(this);
    bottomLabel_->setObjectName(QStringLiteral("Labelbottom"));

    searchButton_ = new QToolButton(this);
    searchButton_->setObjectName(QStringLiteral("Toolsearch"));
    searchButton_->setIcon(PictureIcon(QLatin1String(kSearch), kSearchSize));
    searchButton_->setIconSize(kSearchSize);
    searchButton_->setAutoRaise(true);

    // Searching reads the vault, so it waits for the login.
    connect(searchButton_, &QToolButton::clicked, this, [this] {
        if (loggedIn_)
            emit searchRequested();
    });
}

void main::buildLoginPanel() {
    // The panel covers the whole main area, and placeMainArea centres the fixed-size box inside
    // it.
    loginPanel_ = new QWidget(this);
    loginPanel_->setObjectName(QStringLiteral("Picturelogin"));
    loginPanel_->setAutoFillBackground(true);

    loginBox_ = new QWidget(loginPanel_);
    loginBox_->setObjectName(QStringLiteral("Picppp"));
    // The box size is fixed in twips, the same numbers as FrameDesign's loginBoxWidth and
    // loginBoxHeight. Each control below has a fixed twip place inside it.
    loginBox_->resize(TwipsToPixels(2655), TwipsToPixels(1785));

    QLabel* caption = widgets::MakeCaption(QStringLiteral("Labelpassword"), 155, loginBox_);
    caption->setGeometry(TwipsToPixels(QRect(120, 120, 2400, 255)));

    password_ = widgets::MakePasswordBox(QStringLiteral("TextPassword"), loginBox_);
    password_->setGeometry(TwipsToPixels(QRect(120, 420, 2400, 360)));
    // Return in the box and the button both go to Login, so the unlock delay applies to either.
    connect(password_, &QLineEdit::returnPressed, this, &main::Login);

    enterButton_ = widgets::MakeButton(QStringLiteral("buttonpass"), 167, loginBox_);
    enterButton_->setGeometry(TwipsToPixels(QRect(1515, 900, 1005, 330)));
    connect(enterButton_, &QAbstractButton::clicked, this, &main::Login);

    message_ = new QLabel(loginBox_);
    message_->setObjectName(QStringLiteral("Labelmess"));
    message_->setGeometry(TwipsToPixels(QRect(120, 1320, 2400, 300)));
    QPalette p = message_->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    message_->setPalette(p);
}

void main::connectTree() {
    connect(tree_, &GroupTreeView::groupMenuRequested, this, &main::ShowGroupMenu);
    connect(tree_, &GroupTreeView::nodeDropped, this, &main::DropNode);
    connect(tree_, &GroupTreeView::nodeKey, this, &main::TreeKey);
    connect(tree_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* node) { OpenItem(node); });
    // Opening and closing a group is stored in the vault. writeExpanded skips it while a load
    // rebuilds the tree.
    connect(tree_, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* node) { writeExpanded(node, true); });
    connect(tree_, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem* node) { writeExpanded(node, false); });
    // itemChanged fires for any change to a node, not only a rename; renamed acts only on the node
    // that RenameGroup opened for editing.
    connect(tree_, &QTreeWidget::itemChanged, this, &main::renamed);
    // The delegate commits the new text before it closes the editor, so renamed still sees
    // renaming_ set. The field is cleared afterwards whether the edit was kept or cancelled.
    connect(tree_->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this] { renaming_ = nullptr; });
}

void main::Localise() {
    lang::LocaliseForm(this, lang::LanguageBase);
    // Set once, in the language of the start, like every tool tip of the window.
    if (editor_->label(2)->toolTip().isEmpty()) {
        editor_->label(2)->setToolTip(lang::DisplayText(lang::Text(190)));
        editor_->label(3)->setToolTip(lang::DisplayText(lang::Text(191)));
    }
    editor_->Localise();
    // The tool tips carry the shortcut's text, so a changed key shows in them after the next
    // Localise.
    searchButton_->setToolTip(
        lang::WithShortcut(lang::Message(lang::Msg::SearchTip), KeyText(Shortcut::Search)));
    // Trailing spaces in the caption's text are trimmed before the shortcut is appended.
    logoutButton_->setToolTip(lang::WithShortcut(lang::DisplayText(lang::Text(141)).trimmed(),
                                                 KeyText(Shortcut::LogOff)));
}

// --- Layout ---

void main::setArrangeHandler(std::function<void()> handler) {
    arrange_ = std::move(handler);
    // The new handler lays the window out at once, not only on the next resize.
    arrange();
}

void main::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

// The frame arranges the window. Without one (a window made on its own) the controls still get
// the frame's layout for the window's present size, so there is one arrangement only.
void main::arrange() {
    if (arrange_) {
        arrange_();
        return;
    }
    // Without a frame, the window's own size also stands for the screen size and the margins stay
    // zero, so the window rectangle equals the client area.
    const int width = PixelsToTwips(this->width());
    const int height = PixelsToTwips(this->height());
    ApplyLayout(ArrangeWindow(width, height, state_.winmode, width, height));
}

void main::closeEvent(QCloseEvent* event) {
    forgetKeys();                             // the program ends with the window
    editor_->clipboardGuard()->clearIfOurs(); // nothing copied outlives the program
    emit unloading();
    QWidget::closeEvent(event);
}

void main::placeMainArea(const QRect& twips) {
    // The tree and the login panel share the main area, and the box is centred in it. For example,
    // an area 400 pixels wide and a box 177 wide put the box at x = 111. A smaller area gives a
    // negative offset, and the box is cut on both sides.
    const QRect area = TwipsToPixels(twips);
    tree_->setGeometry(area);
    loginPanel_->setGeometry(area);
    loginBox_->move((area.width() - loginBox_->width()) / 2,
                    (area.height() - loginBox_->height()) / 2);
    // The editor is 20 twips narrower than the main area.
    editor_->setGeometry(
        TwipsToPixels(QRect(twips.x(), twips.y(), twips.width() - 20, twips.height())));
}

void main::ApplyLayout(const WindowLayout& l) {
    picture3_->setGeometry(ToPixels(l.picture3));
    picture1_->setGeometry(ToPixels(l.picture1));
    pictureLeft_->setGeometry(ToPixels(l.pictureLeft));
    // The main area goes through placeMainArea, which needs the twip rectangle to size the editor.
    placeMainArea(QRect(l.treeView1.left, l.treeView1.top, l.treeView1.width, l.treeView1.height));
    searchButton_->setGeometry(ToPixels(l.toolsearch));
    toolStrip_->setGeometry(ToPixels(l.picturetool));
    logoutButton_->setGeometry(ToPixels(l.logoutButton));
    menuButton_->setGeometry(ToPixels(l.menuButton));
    // Both switch pictures share one rectangle; only one of them is shown at a time.
    image1_->setGeometry(ToPixels(l.treeSwitch));
    image2_->setGeometry(ToPixels(l.treeSwitch));
    picImage_->setGeometry(ToPixels(l.picimage));
    bottomLabel_->setGeometry(ToPixels(l.labelbottom));
    countdown_->setGeometry(ToPixels(l.label3));
    // The search button floats over the tree and the editor, never over the login panel.
    searchButton_->raise();
    countdown_->raise();
    // Raised last, so a logged-out window keeps the login panel over the search button and the
    // countdown.
    if (!loggedIn_)
        loginPanel_->raise();
    // The captions are fitted after every geometry is set, since fitting depends on the final
    // sizes.
    widgets::FitCaptions(this);
}

// --- Session ---

void main::setButtonsEnabled(bool enabled) {
    logoutButton_->setEnabled(enabled);
    menuButton_->setEnabled(enabled);
}

void main::Login() {
    if (unlocking_ || unlockWaitLeft_ > 0)
        return; // the attempt already typed is checked first
    // secondsBeforeNextCheck gives 0 when no delay is due. Otherwise the controls lock and the
    // message counts down: 3 shows 3, 2 and 1 over three ticks, and the password is checked on the
    // third.
    const int wait = unlockDelay_.secondsBeforeNextCheck();
    if (wait == 0) {
        checkPassword();
        return;
    }
    unlockWaitLeft_ = wait;
    password_->setEnabled(false);
    enterButton_->setEnabled(false);
    message_->setText(lang::Message(lang::Msg::UnlockWait).arg(unlockWaitLeft_));
    unlockTimer_->start();
}

void main::UnlockWaitTick() {
    // A tick that arrives after the wait has ended does nothing.
    if (unlockWaitLeft_ <= 0)
        return;
    if (--unlockWaitLeft_ > 0) {
        message_->setText(lang::Message(lang::Msg::UnlockWait).arg(unlockWaitLeft_));
        return;
    }
    unlockTimer_->stop();
    password_->setEnabled(true);
    enterButton_->setEnabled(true);
    password_->setFocus();
    checkPassword();
}

void main::checkPassword() {
    message_->clear();
    const QString typed = password_->text();
    password_->clear(); // the box never keeps a password, right or wrong
    vault::UnlockResult quick;
    bool sealed = false;
    vault::Connection session; // an open vault's check connection serves the session
    try {
        session = vault::Connection::open(vaultPath_);
        // An unsealed vault is checked here on the window's thread; only a sealed one goes to the
        // worker.
        sealed = vault::FormOf(session) == vault::VaultForm::Sealed;
        if (!sealed)
            quick = vault::Unlock(session, typed);
    } catch (const vault::VaultError& e) {
        // On a failure the connection opened above is dropped, and the user stays logged out.
        ui_.failure(e);
        return;
    }
    if (!sealed) {
        finishLogin(quick, std::move(session));
        return;
    }
    // The key derivation takes about half a second by design: it runs on a thread of its own
    // so that the window keeps painting, with a busy cursor meanwhile.
    unlocking_ = true;
    enterButton_->setEnabled(false);
    message_->setText(lang::DisplayText(lang::Text(198)));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto result = std::make_shared<vault::UnlockResult>();
    const QString path = vaultPath_;
    // The thread opens its own connection and works on copies of the path and the typed text.
    // result is shared so that it outlives the thread's function and reaches the finished handler.
    unlockThread_ = QThread::create([result, path, typed] {
        try {
            vault::Connection db = vault::Connection::open(path);
            *result = vault::Unlock(db, typed);
        } catch (const vault::VaultError& e) {
            result->status = vault::UnlockResult::Status::Failed;
            result->error = lang::FailureText(e);
        }
    });
    // With this as context, the handler runs on the window's thread. finishLogin gets an empty
    // Connection, so it loads the session through LoadSession with a new one.
    connect(unlockThread_, &QThread::finished, this, [this, result] {
        // deleteLater, because the thread object is still emitting finished.
        unlockThread_->deleteLater();
        unlockThread_ = nullptr;
        unlocking_ = false;
        enterButton_->setEnabled(true);
        message_->clear();
        QApplication::restoreOverrideCursor();
        finishLogin(*result, vault::Connection());
    });
    unlockThread_->start();
}

void main::finishLogin(const vault::UnlockResult& result, vault::Connection session) {
    using Status = vault::UnlockResult::Status;
    // A failure other than a wrong password leaves the unlock delay as it was; only WrongPassword
    // counts towards it.
    if (result.status == Status::Failed) {
        ui_.message(result.error);
        emit loginFinished(false);
        return;
    }
    if (result.status == Status::WrongPassword) {
        unlockDelay_.wrongPassword();
        message_->setText(lang::DisplayText(lang::Text(181)));
        emit loginFinished(false);
        return;
    }
    unlockDelay_.rightPassword();
    // The unlock's keys become the session's keys. A load that fails below forgets them again.
    fieldKeys_ = result.keys;
    if (fieldKeys_.sealed()) {
        // Items the library filed while nobody was logged in are sealed under the vault key
        // now. Should that fail, they stay readable as they are and the next unlock tries again.
        try {
            vault::Connection db = vault::Connection::open(vaultPath_);
            vault::SealFiledItems(db, fieldKeys_);
        } catch (const vault::VaultError&) {
        }
    }
    const bool loaded = session.isOpen() ? LoadSessionFrom(std::move(session)) : LoadSession();
    if (!loaded) {
        // A failed load wipes the keys just taken, so no key stays in memory while logged out.
        forgetKeys();
        emit loginFinished(false);
        return;
    }
    // The vault serves: a vault that a restore replaced is no longer needed.
    DropKeptVault(vaultPath_);
    loggedIn_ = true;
    loginPanel_->hide();
    searchButton_->raise();
    setButtonsEnabled(true);
    message_->clear();
    // The countdown starts from the seconds left, timecntall minus timecnt: for example, 300 and 0
    // show the text for 300.
    countdown_->setText(CountdownText(state_.timecntall - state_.timecnt));
    countdown_->show();
    timer_->start();
    picImage_->show();
    // The tree is painted with the fade's first frame; the rest follows on the fade's timer.
    fade_.FadeIn(kFadeDelayMs, [this] { picImage_->setPixmap(QPixmap::fromImage(picsrc_)); });
    // The focus goes to the tree even though the fade is still running.
    tree_->setFocus(); // the tree's keys work at once
    emit loggedInChanged(true);
    emit loginFinished(true);
}

void main::markUnreadable(const vault::Item& item) {
    // Each box of a field that failed authentication shows a placeholder naming it as such.
    // Readable fields get an empty placeholder, which clears one left from an earlier item. Boxes
    // of any other widget type get none.
    for (int field = 0; field < vault::kItemFieldCount; ++field) {
        const QString hint = item.readable(field) ? QString() : lang::Text(197);
        QWidget* box = editor_->box(field);
        if (auto* line = qobject_cast<QLineEdit*>(box))
            line->setPlaceholderText(hint);
        else if (auto* text = qobject_cast<QPlainTextEdit*>(box))
            text->setPlaceholderText(hint);
        else if (auto* rich = qobject_cast<QTextEdit*>(box))
            rich->setPlaceholderText(hint);
    }
}

void main::adoptKeys(const vault::FieldKeys& keys) {
    // The old keys are wiped before the new ones come in. While logged in, the tree is reloaded
    // under the new keys.
    forgetKeys();
    fieldKeys_ = keys;
    if (loggedIn_)
        LoadSession();
}

void main::forgetKeys() {
    // wipe overwrites the old key material before the object is reset to the open, no-key state.
    fieldKeys_.wipe();
    fieldKeys_ = vault::FieldKeys::Open();
}

bool main::LoadSession() {
    vault::Connection db;
    // Each load opens a fresh connection, which LoadSessionFrom then takes over as db_.
    try {
        db = vault::Connection::open(vaultPath_);
    } catch (const vault::VaultError& e) {
        ui_.failure(e);
        return false;
    }
    return LoadSessionFrom(std::move(db));
}

bool main::LoadSessionFrom(vault::Connection db) {
    // beginstate marks the rebuild, so the expand signals caused by loading are not written back
    // to the vault. It is cleared on both the failure path and the success path.
    state_.beginstate = true;
    try {
        db_ = std::move(db);
        // A vault without stored log-off values keeps the present timeout.
        const vault::LogoffValues logoff = vault::ReadLogoffValues(db_, {state_.timecntall, 0, 0});
        state_.timecntall = logoff.seconds;
        state_.CheckNeverval = logoff.checkNever;
        state_.CheckExitApp = logoff.exitApp;
        const vault::SafetySettings safety = vault::ReadSafetySettings(db_);
        state_.ClipboardSeconds = safety.clipboardSeconds;
        state_.LockWithScreen = safety.logOffWithScreen;
    } catch (const vault::VaultError& e) {
        state_.beginstate = false;
        ui_.failure(e);
        return false;
    }
    const bool shown = !tree_->isHidden();
    const bool focused = tree_->hasFocus(); // hiding it while it fills would drop the keyboard
    // The tree is hidden while it refills and shown again only if it was shown before; with the
    // editor open, it stays hidden.
    tree_->clearNodes();
    tree_->endDrag();
    renaming_ = nullptr;
    tree_->hide();
    LoadGroupTree();
    tree_->setVisible(shown);
    if (focused && shown)
        tree_->setFocus();
    state_.beginstate = false;
    emit sessionLoaded();
    return true;
}

void main::Logout() {
    loginPanel_->show();
    loginPanel_->raise();
    setButtonsEnabled(false);
    // closeEditor runs while loggedIn_ is still true and may hand the focus to the tree; the
    // password box takes it back below.
    closeEditor();
    editor_->clearBoxes(); // nothing of the vault stays behind the login panel
    editor_->clipboardGuard()->clearIfOurs();
    countdown_->hide();
    timer_->stop();
    password_->setFocus();
    // The vault is closed before the picture fades, not after: what runs next (a backup, a
    // restore) finds the file free, and nothing of the vault outlives the log-out.
    tree_->clearNodes();
    tree_->endDrag();
    renaming_ = nullptr;
    db_.close();
    forgetKeys();
    // loggedInChanged fires only on a real change, so a log-out while already logged out stays
    // silent.
    const bool was = loggedIn_;
    loggedIn_ = false;
    // The picture is hidden and emptied only when the fade has ended.
    fade_.FadeOut(kFadeDelayMs, [this] {
        picImage_->hide();
        picImage_->clear();
    });
    if (was)
        emit loggedInChanged(false);
}

void main::Timer1Tick() {
    // SessionTick advances the count. A tick that was not counted changes nothing, not even the
    // countdown text.
    const TickOutcome tick = SessionTick(state_);
    if (!tick.counted)
        return;
    countdown_->setText(tick.countdown);
    if (!tick.logOff)
        return;
    closeEditor(); // an edit in progress is dropped
    Logout();
    // The count starts again from zero for the next session.
    state_.timecnt = 0;
    countdown_->hide();
    timer_->stop();
    // With exit-on-log-off set in the vault, the program ends right after the log-out.
    if (tick.exitApp)
        exitProgram_();
}

void main::BringToFront() {
    show();
    // Only the minimised flag is cleared, so a maximised window comes back maximised.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

void main::setImportHandler(std::function<void()> showImport) {
    showImport_ = std::move(showImport);
}

void main::setExitHandler(std::function<void()> exitProgram) {
    exitProgram_ = std::move(exitProgram);
}

void main::setUrlOpener(std::function<bool(const QUrl&)> open) {
    openUrl_ = std::move(open);
}

void main::setMenuPopup(std::function<void(QMenu*, const QPoint&)> popup) {
    popup_ = std::move(popup);
}

void main::setGeneratorRunner(std::function<std::optional<QString>()> run) {
    runGenerator_ = std::move(run);
}

void main::LogOffForScreen() {
    // Acts only while logged in, and only when the vault's setting asks for a log-off with the
    // screen lock.
    if (loggedIn_ && state_.LockWithScreen)
        Logout();
}

// --- Tree ---

void main::LoadGroupTree() {
    vault::GroupTreeLoad load;
    try {
        load = vault::LoadGroupTree(db_, fieldKeys_);
    } catch (const vault::VaultError& e) {
        ui_.failure(e);
        return;
    }
    // Linkid keeps its old value when the vault has no root group.
    if (!load.firstRootId.isEmpty())
        state_.Linkid = load.firstRootId;
    // The nodes are built detached and handed to the tree in one call: a node added to a live
    // tree costs a model notification each, which dominates a large vault's rebuild.
    std::vector<QTreeWidgetItem*> made;
    made.reserve(load.nodes.size());
    QList<QTreeWidgetItem*> topLevel;
    for (const vault::TreeNode& n : load.nodes) {
        // A description that fails authentication is named as such, never shown as garbage.
        auto* node = new TreeNodeItem(n.kind == vault::TreeNode::Kind::Group, n.id,
                                      n.readable ? n.text : lang::Text(197));
        // Parents come before their children in the load order: n.parent is an index into made,
        // which holds only the nodes built so far.
        if (n.parent < 0)
            topLevel << node;
        else
            made[size_t(n.parent)]->addChild(node);
        made.push_back(node);
    }
    // The node count is passed along with the top-level list, which holds only the roots.
    tree_->replaceNodes(topLevel, int(made.size()));
    // An item of an expanded group is made visible, which opens its group and all the group's
    // ancestors; nothing else opens at load. Each group is opened once.
    for (size_t i = 0; i < made.size(); ++i) {
        if (!load.nodes[i].makeVisible)
            continue;
        // The walk stops at the first ancestor already open, since its own ancestors were opened
        // with it. The itemExpanded signals this causes are ignored by writeExpanded, because
        // beginstate is still set.
        for (QTreeWidgetItem* up = made[i]->parent(); up && !up->isExpanded(); up = up->parent())
            up->setExpanded(true);
    }
}

void main::SelectNodeByText(const QString& text) {
    // Every node with the text is selected in turn, so with duplicate names the last one in tree
    // order ends up current. No match leaves the selection as it was.
    for (QTreeWidgetItem* node : tree_->nodesInOrder()) {
        if (node->text(0) != text)
            continue;
        for (QTreeWidgetItem* up = node->parent(); up; up = up->parent())
            up->setExpanded(true);
        tree_->setCurrentItem(node);
        tree_->scrollToItem(node);
    }
}

void main::writeExpanded(QTreeWidgetItem* node, bool expanded) {
    // Skipped during a load, for item nodes, and when no vault is open.
    if (state_.beginstate || !GroupTreeView::isGroup(node) || !db_.isOpen())
        return;
    vault::StoreGroupExpanded(vault::GroupIdFromTag(GroupTreeView::tag(node)), expanded, db_);
}

void main::ShowGroupMenu(const QPoint& globalPos, QTreeWidgetItem* group) {
    // Without a group (the empty tree), Linkid and the text to select keep their earlier values
    // for the menu's commands.
    if (group) {
        state_.Linkid = vault::GroupIdFromTag(GroupTreeView::tag(group));
        state_.locatetoselectstring = group->text(0);
    }
    popup_(groupMenu_.menu(), globalPos);
}

void main::DropNode(QTreeWidgetItem* source, QTreeWidgetItem* target) {
    // A drop on empty space ends the drag; a drop on an item, or a move the vault refuses, leaves
    // the tree as it was.
    if (!target) {
        tree_->endDrag();
        return;
    }
    if (!source || !GroupTreeView::isGroup(target))
        return;
    // The dragged node's text is kept so the node can be found again after the reload.
    state_.locatetoselectstring = source->text(0);
    if (!db_.isOpen() || vault::MoveTreeNode(GroupTreeView::tag(source), GroupTreeView::tag(target),
                                             db_) != vault::MoveResult::Moved)
        return;
    tree_->endDrag();
    LoadSession();
    SelectNodeByText(state_.locatetoselectstring);
}

void main::RenameGroup() {
    if (tree_->nodeCount() == 0)
        return;
    // renaming_ marks the node whose next change is a rename; renamed stores it only if it is a
    // group.
    QTreeWidgetItem* node = tree_->selectedNode();
    if (!node)
        return;
    renaming_ = node;
    tree_->editItem(node, 0);
}

// The name is stored as entered; a cancelled edit never gets here.
void main::renamed(QTreeWidgetItem* node) {
    if (node != renaming_ || !GroupTreeView::isGroup(node) || !db_.isOpen())
        return;
    vault::RenameGroup(vault::GroupIdFromTag(GroupTreeView::tag(node)), node->text(0), db_);
}

QString main::groupName(const QString& id) const {
    // The group's tag is built from the id and matched against every node. An id that is not a
    // number becomes 0. An empty string means no node has that tag.
    const QString key = vault::GroupTag(id.toLongLong());
    for (QTreeWidgetItem* node : tree_->nodesInOrder())
        if (GroupTreeView::tag(node) == key)
            return node->text(0);
    return {};
}

void main::DeleteGroup() {
    if (tree_->nodeCount() == 0 || !db_.isOpen())
        return;
    // The node to select afterwards is chosen before the delete and remembered by its text, since
    // the reload replaces every node.
    const QTreeWidgetItem* after = widgets::NodeToSelectAfterDelete(tree_->selectedNode());
    const QString select = after ? after->text(0) : QString();
    // The group acted on is Linkid, set by the group menu or the Delete key, not the tree's
    // current node.
    if (vault::GroupHoldsItems(state_.Linkid, db_)) {
        ui_.message(lang::Text(182));
        return;
    }
    // Its sub-groups move up a level with it: the user is told first and may keep the group.
    if (vault::GroupHasChildGroups(state_.Linkid, db_) &&
        !ui_.question(
            lang::Message(lang::Msg::DeleteGroupWithSubgroups).arg(groupName(state_.Linkid))))
        return;
    // DeleteEmptyGroup can also report that the group holds items; the same message follows then.
    if (vault::DeleteEmptyGroup(state_.Linkid, db_, ui_) == vault::GroupDeletion::HoldsItems) {
        ui_.message(lang::Text(182));
        return;
    }
    LoadSession();
    SelectNodeByText(select);
}

void main::NewRootGroup() {
    if (tree_->nodeCount() == 0 || !db_.isOpen())
        return;
    vault::NewRootGroup(db_, ui_);
    LoadSession();
    // The new group is found by its default name; if another group has that name too, the later
    // one in tree order ends up selected.
    SelectNodeByText(vault::NewGroupName());
}

void main::ChangeToRootGroup() {
    QTreeWidgetItem* node = tree_->selectedNode();
    if (tree_->nodeCount() == 0 || !GroupTreeView::isGroup(node) || !db_.isOpen())
        return;
    vault::MoveGroupToRoot(vault::GroupIdFromTag(GroupTreeView::tag(node)), db_);
    LoadSession();
}

void main::NewGroup() {
    if (!db_.isOpen())
        return;
    if (tree_->nodeCount() == 0)
        state_.Linkid = QStringLiteral("0");
    vault::NewGroup(state_.Linkid, db_, ui_);
    LoadSession();
    SelectNodeByText(vault::NewGroupName());
}

void main::AddItem() {
    QTreeWidgetItem* node = tree_->selectedNode();
    if (tree_->nodeCount() == 0 || !GroupTreeView::isGroup(node))
        return;
    state_.Linkid = vault::GroupIdFromTag(GroupTreeView::tag(node));
    showEditor();
    // addedit tells ToolbarClick to save a new item rather than overwrite the open one.
    state_.addedit = QStringLiteral("add");
    editor_->clearBoxes();
    // A default item resets the placeholders left over from the last item opened.
    markUnreadable(vault::Item());
    editor_->box(0)->setFocus();
}

void main::AddItemToCurrentGroup() {
    QTreeWidgetItem* node = tree_->selectedNode();
    // For an item node the parent group is used. Nothing is added with nothing selected, or while
    // the tree is hidden behind the editor.
    QTreeWidgetItem* group = GroupTreeView::isGroup(node) ? node : node ? node->parent() : nullptr;
    if (!group || tree_->isHidden())
        return;
    tree_->setCurrentItem(group);
    AddItem();
}

void main::TreeKey(Shortcut key, QTreeWidgetItem* node) {
    if (!loggedIn_)
        return;
    const bool group = GroupTreeView::isGroup(node);
    switch (key) {
    case Shortcut::OpenNode:
        // Enter on a group opens or closes it, and on an item opens the item.
        if (group)
            node->setExpanded(!node->isExpanded());
        else
            OpenItem(node);
        break;
    case Shortcut::Rename:
        if (group)
            RenameGroup();
        break;
    case Shortcut::Delete:
        if (group) {
            // As the group menu would: its commands act on the group it was opened for.
            state_.Linkid = vault::GroupIdFromTag(GroupTreeView::tag(node));
            state_.locatetoselectstring = node->text(0);
            DeleteGroup();
        } else if (node) {
            deleteItemNode(node);
        }
        break;
    case Shortcut::OpenGroupMenu:
        // The group menu belongs to groups, and to the empty tree where it makes the first one.
        if (group || tree_->nodeCount() == 0)
            ShowGroupMenu(tree_->menuPosition(node), node);
        break;
    default:
        break;
    }
}

void main::deleteItemNode(QTreeWidgetItem* node) {
    if (!ui_.question(lang::Text(183)) || !db_.isOpen())
        return;
    // The group's text is read before the removal, since the reload deletes the node.
    const QString groupText = node->parent() ? node->parent()->text(0) : QString();
    VaultItems().remove(GroupTreeView::tag(node), ui_);
    LoadSession();
    // The keyboard goes on from the item's group.
    SelectNodeByText(groupText);
}

void main::ImportFavourites() {
    if (tree_->nodeCount() == 0)
        return;
    if (showImport_)
        showImport_();
    // The session is reloaded after the import, whether anything was imported or not.
    LoadSession();
}

void main::Refresh() {
    if (tree_->nodeCount() == 0)
        return;
    tree_->clearNodes();
    // The connection is closed, so LoadSession opens a new one; the selection is restored by its
    // text.
    db_.close();
    LoadSession();
    SelectNodeByText(state_.locatetoselectstring);
}

// --- Item editor ---

void main::OpenItem(QTreeWidgetItem* node) {
    if (!node || GroupTreeView::isGroup(node) || !db_.isOpen())
        return;
    bool ok = false;
    // An item node's tag holds the item's id. A tag that is not a number opens nothing.
    const qint64 id = GroupTreeView::tag(node).toLongLong(&ok);
    if (!ok)
        return;
    try {
        const std::optional<vault::Item> item = VaultItems().read(id);
        if (!item)
            return; // deleted meanwhile: nothing opens
        state_.Linkmxid = QString::number(item->id);
        state_.Linkid = QString::number(item->groupId);
        editor_->setFields(item->fields);
        markUnreadable(*item);
    } catch (const vault::VaultError&) {
        return;
    }
    // The mode is set only after the fields were filled, so a failed open leaves the earlier mode.
    state_.addedit = QStringLiteral("edit");
    showEditor();
}

void main::showEditor() {
    editor_->show();
    editor_->raise();
    // The countdown stays visible above the editor.
    countdown_->raise();
    tree_->hide();
}

void main::closeEditor() {
    const bool wasOpen = !editor_->isHidden();
    editor_->hide();
    tree_->show();
    // The focus returns to the tree only when the editor was really open and someone is logged in.
    if (wasOpen && loggedIn_)
        tree_->setFocus();
}

void main::ToolbarClick(const QString& key) {
    if (key == QLatin1String("return")) {
        closeEditor(); // unsaved changes are dropped
        return;
    }
    if (key == QLatin1String("save")) {
        // The first box must not be empty; the save stops there with the focus on it.
        if (editor_->boxText(0).isEmpty()) {
            editor_->box(0)->setFocus();
            return;
        }
        // Boxes 3 and 5 must match. A mismatch puts the focus on box 3 and shows the same text as
        // a wrong password.
        if (editor_->boxText(3) != editor_->boxText(5)) {
            editor_->box(3)->setFocus();
            ui_.message(lang::Text(181));
            return;
        }
        // The name is kept before saving, so the saved node can be selected after the reload.
        state_.locatetoselectstring = editor_->boxText(0);
        const bool adding = state_.addedit == QLatin1String("add");
        // A refused save keeps the editor open with everything typed, after the message.
        if (!db_.isOpen() ||
            !VaultItems().save(adding ? QStringLiteral("add") : QStringLiteral("edit"),
                               editor_->fields(), adding ? QString() : state_.Linkmxid,
                               state_.Linkid, ui_))
            return;
        closeEditor();
        LoadSession();
        SelectNodeByText(state_.locatetoselectstring);
        return;
    }
    if (key == QLatin1String("del")) {
        if (!ui_.question(lang::Text(183)))
            return;
        // In add mode nothing is stored yet, so a delete only closes the editor and reloads.
        if (state_.addedit == QLatin1String("edit") && db_.isOpen())
            VaultItems().remove(state_.Linkmxid, ui_);
        closeEditor();
        LoadSession();
    }
}

void main::OpenAddress() {
    const QUrl url = AddressUrl(editor_->boxText(1));
    // An address that cannot be turned into a valid URL is not opened.
    if (url.isValid() && !url.isEmpty())
        openUrl_(url);
}

void main::ShowGenerator() {
    if (!runGenerator_)
        return;
    if (const std::optional<QString> made = runGenerator_())
        editor_->usePassword(*made);
}

void main::PickLocalFile() {
    widgets::FileDialogRequest request;
    request.title = QStringLiteral("Select Local File");
    request.filter = QStringLiteral("All Files (*)");
    request.folder = StartFolder(FilePurpose::LocalFile);
    const QString path = ui_.openFile(request);
    // A cancelled dialog gives an empty path; neither the start folder nor the box changes.
    if (path.isEmpty())
        return;
    // The chosen file is remembered for the next local-file dialog before its path fills box 1.
    RememberChosenFile(FilePurpose::LocalFile, path);
    editor_->setBoxText(1, path);
}

} // namespace tessel
