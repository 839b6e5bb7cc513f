#include "app/TrayIcon.h"

#include "app/PopupMenus.h"
#include "app/tools/SessionState.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QWidget>
#include <QWindow>

namespace tessel {

namespace {

constexpr int kTrayTipLength = 63;

} // namespace

TrayIcon::TrayIcon(QWidget* window, const TrayMenu& trayMenu, SessionState& session,
                   MoveSize& moveSize)
    : QObject(window), window_(window), menu_(trayMenu), session_(session), moveSize_(moveSize),
      icon_(new QSystemTrayIcon(this)) {
    icon_->setContextMenu(menu_.menu());
    connect(icon_, &QSystemTrayIcon::activated, this, &TrayIcon::onActivated);
    connectMenu();
}

TrayIcon::~TrayIcon() {
    RemoveTrayIcon();
}

void TrayIcon::InstallTrayIcon() {
    icon_->setIcon(window_->windowIcon());
    icon_->show();
}

void TrayIcon::SetTrayTip(const QString& title) {
    icon_->setToolTip(title.left(kTrayTipLength));
}

void TrayIcon::RemoveTrayIcon() {
    icon_->hide();
}

bool TrayIcon::TrayAvailable() const {
    return trayProbe_ ? trayProbe_() : QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayIcon::SetTrayAvailableForTesting(std::function<bool()> probe) {
    trayProbe_ = std::move(probe);
}

void TrayIcon::WindowStateChanged() {
    // Once the window hides in the tray its state belongs to the tray: a desktop that forgets
    // the state of a withdrawn window must not undo the minimised state or LastState.
    if (hiddenInTray_)
        return;
    const WindowStateRules rules = RulesForWindowState(WindowStateFromQt(window_->windowState()),
                                                       session_.LastState, TrayAvailable());
    using E = lang::TrayEntry;
    menu_[E::Restore]->setEnabled(rules.restore);
    // Where the window manager cannot move or size by keyboard the entries would be dead.
    const bool wm = (rules.move || rules.size) && moveSize_.available();
    menu_[E::Move]->setEnabled(rules.move && wm);
    menu_[E::Size]->setEnabled(rules.size && wm);
    menu_[E::Minimize]->setEnabled(rules.minimize);
    menu_[E::Maximize]->setEnabled(rules.maximize);
    session_.LastState = rules.lastState;
    if (!rules.windowVisible) {
        hiddenInTray_ = true;
        // Hidden once the state change has run its course, unless brought back meanwhile.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (hiddenInTray_)
                    window_->hide();
            },
            Qt::QueuedConnection);
    }
}

void TrayIcon::ShowWindowFromTray() {
    bringBack(window_->isMinimized() || hiddenInTray_ ? QtStateForLastState(session_.LastState)
                                                      : window_->windowState());
    window_->raise();
    window_->activateWindow();
}

// The state is set while the window is still hidden, so that it is mapped in that state.
void TrayIcon::bringBack(Qt::WindowStates state) {
    hiddenInTray_ = false;
    window_->setWindowState(state);
    window_->show();
    WindowStateChanged();
}

void TrayIcon::onActivated(QSystemTrayIcon::ActivationReason reason) {
    // The right button opens mnuTray through the icon's context menu.
    if (reason == QSystemTrayIcon::Trigger)
        ShowWindowFromTray();
}

void TrayIcon::connectMenu() {
    using E = lang::TrayEntry;
    connect(menu_[E::Restore], &QAction::triggered, this, &TrayIcon::restore);
    connect(menu_[E::Move], &QAction::triggered, this, &TrayIcon::move);
    connect(menu_[E::Size], &QAction::triggered, this, &TrayIcon::size);
    connect(menu_[E::Minimize], &QAction::triggered, this, &TrayIcon::minimize);
    connect(menu_[E::Maximize], &QAction::triggered, this, &TrayIcon::maximize);
    connect(menu_[E::Close], &QAction::triggered, this, &TrayIcon::closeWindow);
}

// A minimised window comes back in the state it had before; any other goes back to normal.
void TrayIcon::restore() {
    bringBack(window_->isMinimized() || hiddenInTray_ ? QtStateForLastState(session_.LastState)
                                                      : Qt::WindowStates(Qt::WindowNoState));
}

// Moving and sizing are handed to the window manager, which then follows the arrow keys.
void TrayIcon::move() {
    window_->show();
    moveSize_.startMove(window_);
}

void TrayIcon::size() {
    window_->show();
    moveSize_.startSize(window_);
}

void TrayIcon::minimize() {
    window_->setWindowState(window_->windowState() | Qt::WindowMinimized);
}

void TrayIcon::maximize() {
    bringBack(Qt::WindowMaximized);
}

// Closing from the tray ends the program even while the window hides in the tray.
void TrayIcon::closeWindow() {
    if (window_->close())
        QCoreApplication::quit();
}

} // namespace tessel
