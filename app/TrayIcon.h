#pragma once

#include "app/MoveSize.h"
#include "app/PopupMenus.h"
#include "app/WindowStates.h"

#include <QObject>
#include <QSystemTrayIcon>

#include <functional>

class QMenu;
class QWidget;

namespace tessel {

struct SessionState;

// The main window's life in the notification area: the icon, its tray menu mnuTray, and the
// rules each window state brings (which tray entries can be chosen, hiding when minimised,
// LastState).
class TrayIcon : public QObject {
    Q_OBJECT
public:
    // trayMenu is mnuTray as BuildTrayMenu makes it; session holds LastState; moveSize starts
    // the window manager's keyboard move and size.
    TrayIcon(QWidget* window, const TrayMenu& trayMenu, SessionState& session,
             MoveSize& moveSize = SystemMoveSize());
    ~TrayIcon() override;

    // Puts the icon into the notification area with the window's icon. The icon comes and goes
    // with the desktop's tray; TrayAvailable() tells whether one is there now.
    void InstallTrayIcon();
    // The tip is cut to the 63 characters a tray tip has always held.
    void SetTrayTip(const QString& title);
    void RemoveTrayIcon();

    // Decided by the desktop unless a test has fixed it.
    bool TrayAvailable() const;
    void SetTrayAvailableForTesting(std::function<bool()> probe);

    // To be called on every window state change: enables the tray entries for the new state,
    // hides a minimised window when there is a tray to bring it back from, and keeps LastState.
    void WindowStateChanged();

    // A left click on the icon: the window comes back in its last state and takes the focus.
    void ShowWindowFromTray();
    // The window is minimised into the tray (and hidden, or about to be).
    bool hiddenInTray() const { return hiddenInTray_; }

    QSystemTrayIcon* icon() const { return icon_; }
    QMenu* menu() const { return menu_.menu(); }

private:
    void onActivated(QSystemTrayIcon::ActivationReason reason);
    void connectMenu();
    void bringBack(Qt::WindowStates state);
    void restore();
    void move();
    void size();
    void minimize();
    void maximize();
    void closeWindow();

    QWidget* window_;
    TrayMenu menu_;
    SessionState& session_;
    MoveSize& moveSize_;
    QSystemTrayIcon* icon_;
    std::function<bool()> trayProbe_;
    bool hiddenInTray_ = false;
};

} // namespace tessel
