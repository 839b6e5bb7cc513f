/*
 * Wires the main window's menus, tray icon, tree-height switches, language choice, search window
 * and bottom link. It also keeps the window's outer size and position in step with the layout that
 * ArrangeWindow computes in twips. Opening links, showing menus and running modal dialogs go
 * through replaceable function objects, so every command calls open, popup or runDialog instead of
 * Qt directly. One event filter on the window, the link and both switch images drives the layout,
 * the link colour and the tree height.
 */
#include "app/MainFrame.h"

#include "app/GroupTreeView.h"
#include "app/PopupMenus.h"
#include "app/ToolWindows.h"
#include "app/TrayIcon.h"
#include "app/TreeHeight.h"
#include "app/main.h"
#include "app/tools/BackupRestore.h"
#include "app/tools/XdgAutostart.h"
#include "app/tools/frmAbout.h"
#include "app/tools/outtext.h"
#include "app/tools/search.h"
#include "app/tools/sysset.h"
#include "lang/LanguageBase.h"
#include "lang/LocaliseForm.h"
#include "lang/QtTranslations.h"
#include "vault/Settings.h"
#include "widgets/CaptionFit.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace tessel {

const QString MainFrame::kWebAddress = QStringLiteral("https://orvik.example.org/");
const QString MainFrame::kSupportAddress = QStringLiteral("support@orvik.example.org");

namespace {

// Each margin is how far the client area sits inside the frame on that side, in twips. For
// example, a client whose left edge is 8 pixels right of the frame's gives PixelsToTwips(8).
FrameMargins marginsOf(const QRect& frame, const QRect& inner) {
    return {PixelsToTwips(inner.left() - frame.left()), PixelsToTwips(inner.top() - frame.top()),
            PixelsToTwips(frame.right() - inner.right()),
            PixelsToTwips(frame.bottom() - inner.bottom())};
}

QRect screenOf(const QWidget& window) {
    // Without a screen, the layout still gets a 1024 by 768 area to work with.
    return window.screen() ? window.screen()->geometry() : QRect(0, 0, 1024, 768);
}

} // namespace

// The defaults call Qt directly; the setters below replace them.
MainFrame::MainFrame(main& window) : QObject(&window), window_(window) {
    openUrl_ = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    popup_ = [](QMenu* menu, const QPoint& at) { menu->exec(at); };
    runDialog_ = [](QDialog* dialog) { dialog->exec(); };

    // The menus come first, because ReadLanguage checks an entry of the language menu and the tray
    // is given trayMenu_.
    buildMenus();
    dressControls();
    ReadLanguage();
    window_.setArrangeHandler([this] { ArrangeWindow(); });
    ApplyTreeHeight();

    tray_ = new TrayIcon(&window_, trayMenu_, window_.state());
    tray_->InstallTrayIcon();
    tray_->SetTrayTip(frmAbout::ApplicationTitle());
    tray_->WindowStateChanged();

    window_.installEventFilter(this);
    connect(&window_, &main::unloading, tray_, &TrayIcon::RemoveTrayIcon);
    // search_ has no parent widget, so the window's unloading is what removes it.
    connect(&window_, &main::unloading, this, [this] { delete search_; });
    connect(&window_, &main::searchRequested, this, &MainFrame::OpenSearch);
    connect(&window_, &main::loggedInChanged, this, [this](bool loggedIn) {
        // Only logging off closes the other windows; logging in does nothing here.
        if (!loggedIn)
            CloseWindowsAtLogoff(&window_);
    });
    connect(&window_, &main::menuButtonClicked, this,
            [this] { popup(mainMenu_.menu(), QCursor::pos()); });
}

MainFrame::~MainFrame() = default;

void MainFrame::setUrlOpener(std::function<bool(const QUrl&)> open) {
    openUrl_ = std::move(open);
}

void MainFrame::setMenuPopup(std::function<void(QMenu*, const QPoint&)> popup) {
    popup_ = std::move(popup);
}

void MainFrame::setDialogRunner(std::function<void(QDialog*)> run) {
    runDialog_ = std::move(run);
}

QString MainFrame::HelpPagePath() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/help/help.htm");
}

// --- Building ---

void MainFrame::buildMenus() {
    trayMenu_ = BuildTrayMenu(&window_);
    mainMenu_ = BuildMainMenu(&window_);
    languageMenu_ = BuildLanguageMenu(&window_);
    connectMainMenu();
    // Each language entry carries its base in data(). The lambda captures that base by value, so a
    // click switches to that entry's language.
    for (QAction* a : languageMenu_->actions()) {
        const qint16 base = qint16(a->data().toInt());
        connect(a, &QAction::triggered, this, [this, base] { SwitchLanguage(base); });
    }
}

void MainFrame::connectMainMenu() {
    using E = lang::MainEntry;
    const auto on = [this](E entry, std::function<void()> command) {
        connect(mainMenu_[entry], &QAction::triggered, this, std::move(command));
    };
    on(E::About, [this] {
        // Dialogs live on the stack only while the command runs, so any runner must be done with a
        // dialog before it returns.
        frmAbout about(&window_);
        runDialog(&about);
    });
    on(E::Settings, [this] {
        XdgAutostart autostart;
        sysset settings(window_.state(), window_.VaultDb(), window_.dialogs(), autostart, &window_);
        // Field keys changed in the settings dialog go straight to the window.
        settings.setFormChangeHandler(
            [this](const vault::FieldKeys& keys) { window_.adoptKeys(keys); });
        runDialog(&settings);
    });
    on(E::Export, [this] {
        outtext exportDialog(window_.VaultItems(), window_.dialogs(), &window_);
        runDialog(&exportDialog);
    });
    // Backup and restore receive the window's Logout as a callback.
    const auto logout = [this] { window_.Logout(); };
    on(E::Backup, [this, logout] {
        BackupDataFile(window_.dialogs(), window_.vaultPath(), logout, &window_);
    });
    on(E::Restore, [this, logout] {
        RestoreDataFile(window_.dialogs(), window_.vaultPath(), logout, &window_);
    });
    on(E::Help, [this] { open(QUrl::fromLocalFile(HelpPagePath())); });
    // The web entry opens whatever the bottom link shows, just as a click on the link does.
    on(E::Web, [this] { open(QUrl::fromUserInput(bottomLink_->text())); });
    on(E::Email, [this] { open(QUrl(QStringLiteral("mailto:") + kSupportAddress)); });
}

void MainFrame::dressControls() {
    window_.Image1()->installEventFilter(this);
    window_.Image2()->installEventFilter(this);
    // Until a stored height is applied, the switch pictures match mode 0, the short tree.
    const TreeSwitchPictures pictures = TreeSwitchFor(0);
    window_.Image1()->setVisible(pictures.image1Visible);
    window_.Image2()->setVisible(pictures.image2Visible);

    bottomLink_ = window_.Labelbottom();
    bottomLink_->setText(kWebAddress);
    bottomLink_->setCursor(Qt::PointingHandCursor);
    bottomLink_->installEventFilter(this);
    // The link starts black; the event filter turns it white under the pointer.
    setLinkColour(Qt::black);

    // Movements over the window's own surface turn the link black again.
    window_.setMouseTracking(true);

    // The countdown reaches over the tree's lower edge; presses there still belong to the tree.
    window_.Label3()->setAttribute(Qt::WA_TransparentForMouseEvents);
    window_.Label3()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

// --- Layout ---

void MainFrame::ArrangeWindow() {
    // arranging_ stops re-entry while the resize and move below raise events that reach the
    // filter. A minimised window keeps its layout.
    if (arranging_ || window_.isMinimized())
        return;
    arranging_ = true;
    const QRect frame = window_.frameGeometry();
    const QRect screen = screenOf(window_);
    // All values go to the layout in twips: the frame's outer size, the tree mode, the screen size
    // and the frame margins.
    layout_ =
        tessel::ArrangeWindow(PixelsToTwips(frame.width()), PixelsToTwips(frame.height()),
                              window_.state().winmode, PixelsToTwips(screen.width()),
                              PixelsToTwips(screen.height()), marginsOf(frame, window_.geometry()));
    // A maximised window can be neither sized nor moved.
    if (!window_.isMaximized() && !window_.isFullScreen())
        placeWindow();
    window_.ApplyLayout(layout_);
    arranging_ = false;
}

bool MainFrame::frameArrivedSinceStart() const {
    // True only after the start size was applied and before frameSettled_ is set, when the margins
    // differ from those measured then while the client still has its start size. For example, the
    // window is shown without margins, then gets a 30-pixel title bar.
    if (!startSized_ || frameSettled_)
        return false;
    const QSize margins = window_.frameGeometry().size() - window_.geometry().size();
    return margins != startMargins_ && window_.size() == startClient_;
}

// Sizes are outer sizes, frame included, so the smallest client area is what the frame leaves
// of the smallest window. At start the window takes that smallest size once the frame is known.
void MainFrame::placeWindow() {
    const QRect frame = window_.frameGeometry();
    const QRect inner = window_.geometry();
    const QSize margins = frame.size() - inner.size();
    const QSize minimum(TwipsToPixels(kMinWindowWidth), TwipsToPixels(kMinWindowHeight));
    // The minimum is an outer size, so the frame margins are taken off before it becomes the
    // client minimum.
    window_.setMinimumSize(minimum - margins);
    QSize outer(TwipsToPixels(layout_.width), TwipsToPixels(layout_.height));
    // A window manager puts its frame around the window only after it is shown; until the user
    // has sized the window, the start size follows the frame it gets.
    const bool frameArrived = frameArrivedSinceStart();
    // Runs the first time the window is visible, and once more if a frame arrives later. That
    // second run sets frameSettled_, so frameArrivedSinceStart stays false from then on.
    if ((!startSized_ && window_.isVisible()) || frameArrived) {
        frameSettled_ = startSized_;
        startSized_ = true;
        startMargins_ = margins;
        // The recorded client size lets a late frame be told apart from a user resize: once the
        // user sizes the window, the client differs and the start size stops following.
        startClient_ = minimum - margins;
        outer = minimum;
        const QRect screen = screenOf(window_);
        // The layout is recomputed for the smallest window, so the position below fits the size
        // applied.
        layout_ = tessel::ArrangeWindow(kMinWindowWidth, kMinWindowHeight, window_.state().winmode,
                                        PixelsToTwips(screen.width()),
                                        PixelsToTwips(screen.height()), marginsOf(frame, inner));
    }
    // resize takes a client size, so the margins come off the outer size.
    if (outer != frame.size())
        window_.resize(outer - margins);
    const QRect screen = screenOf(window_);
    // Layout positions are relative to the screen's top-left corner.
    window_.move(screen.topLeft() +
                 QPoint(TwipsToPixels(layout_.window.left), TwipsToPixels(layout_.window.top)));
}

// --- Tree height ---

void MainFrame::SetTreeHeight(qint16 winmode, bool store) {
    // The mode is set before arranging, because ArrangeWindow reads winmode from the state.
    window_.state().winmode = winmode;
    ArrangeWindow();
    const TreeSwitchPictures pictures = TreeSwitchFor(winmode);
    window_.Image1()->setVisible(pictures.image1Visible);
    window_.Image2()->setVisible(pictures.image2Visible);
    // The user's clicks store the mode; ApplyTreeHeight passes false because it has just read it.
    if (store)
        vault::StoreTreeHeight(winmode, window_.VaultDb());
}

void MainFrame::ApplyTreeHeight() {
    // Only a stored 1 changes anything; any other value leaves the short tree set up at start.
    if (vault::ReadTreeHeight(window_.vaultPath()) == 1)
        SetTreeHeight(1, false);
}

// Image2 offers the tall tree, Image1 the short one.
bool MainFrame::switchPressed(QObject* image, QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const bool tall = image == window_.Image2();
        SetTreeHeight(tall ? 1 : 0, true);
    } else {
        // Any button other than the left opens the language menu at the press. Every press on a
        // switch is consumed.
        popup(languageMenu_, event->globalPosition().toPoint());
    }
    return true;
}

// --- Language ---

void MainFrame::ReadLanguage() {
    // The window has read the stored language already; a value outside the menu checks nothing.
    CheckLanguageItem(languageMenu_, window_.storedLanguage().value_or(-1));
    lang::ApplyQtTranslations(lang::LanguageBase);
    window_.Localise();
}

void MainFrame::SwitchLanguage(qint16 base) {
    lang::LanguageBase = base;
    lang::ApplyQtTranslations(base);
    lang::LocaliseForm(&window_, base);
    ArrangeWindow(); // the captions of the new language fitted anew
    CheckLanguageItem(languageMenu_, base);
    // If the write fails, the new language still stays in effect on screen.
    vault::WriteLanguage(window_.vaultPath(), base);
}

// --- Search ---

void MainFrame::OpenSearch() {
    // Built when none exists, then shown, raised and activated on every request.
    if (!search_) {
        NodeTexts nodes;
        // The callbacks ask the tree when they are called instead of copying its texts now, so
        // later changes to the tree are seen.
        nodes.count = [this] { return window_.TreeView1()->nodeCount(); };
        nodes.forEach = [this](const std::function<void(const QString&)>& visit) {
            window_.TreeView1()->forEachNodeText(visit);
        };
        const auto select = [this](const QString& text) { window_.SelectNodeByText(text); };
        // Without an owner: it stays open beside the window, which closes it when it unloads.
        search_ = new search(window_.VaultItems(), window_.dialogs(), nodes, select);
        search_->setAttribute(Qt::WA_DeleteOnClose);
    }
    search_->show();
    search_->raise();
    search_->activateWindow();
}

// --- Events ---

void MainFrame::popup(QMenu* menu, const QPoint& at) {
    // With a runner cleared, menus, dialogs and links do nothing.
    if (popup_)
        popup_(menu, at);
}

void MainFrame::runDialog(QDialog* dialog) {
    if (runDialog_)
        runDialog_(dialog);
}

void MainFrame::open(const QUrl& url) {
    if (openUrl_)
        openUrl_(url);
}

// The link's text turns white under the pointer; the window's light surface would swallow
// white, so the link then stands on the strips' dark blue.
void MainFrame::setLinkColour(const QColor& colour) {
    QPalette p = bottomLink_->palette();
    // Returning early when the colour is unchanged keeps the frequent mouse moves from resetting
    // the palette each time.
    if (p.color(QPalette::WindowText) == colour)
        return;
    const bool lit = colour == QColor(Qt::white);
    p.setColor(QPalette::WindowText, colour);
    // The dark background is set on every change but painted only while autoFillBackground is on,
    // that is, while the text is white.
    p.setColor(QPalette::Window, QColor(0x1f, 0x4e, 0x8c));
    bottomLink_->setPalette(p);
    bottomLink_->setAutoFillBackground(lit);
}

bool MainFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_) {
        // The layout follows with the resize that a new state brings; arranging here, before
        // the desktop has given the window its new size, would pin the old one.
        if (event->type() == QEvent::WindowStateChange) {
            tray_->WindowStateChanged();
        } else if (event->type() == QEvent::Show && !startSized_) {
            ArrangeWindow(); // the frame is known now: take the smallest size
        } else if (event->type() == QEvent::Move && frameArrivedSinceStart()) {
            ArrangeWindow();
        } else if (event->type() == QEvent::MouseMove) {
            setLinkColour(Qt::black);
        }
        // Returning false lets the window handle its own events as usual.
        return false;
    }
    if (watched == bottomLink_) {
        if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
            setLinkColour(Qt::white);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            auto* e = static_cast<QMouseEvent*>(event);
            // Opens only when the release lands inside the link, so dragging off the link cancels
            // the click.
            if (e->button() == Qt::LeftButton &&
                bottomLink_->rect().contains(e->position().toPoint()))
                open(QUrl::fromUserInput(bottomLink_->text()));
        }
        return false;
    }
    // Presses on either image are consumed; every other event goes to the base filter.
    if (event->type() == QEvent::MouseButtonPress &&
        (watched == window_.Image1() || watched == window_.Image2()))
        return switchPressed(watched, static_cast<QMouseEvent*>(event));
    return QObject::eventFilter(watched, event);
}

} // namespace tessel
