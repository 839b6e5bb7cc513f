/*
 * These tests drive a TrayIcon attached to a test window. They check which tray menu entries are
 * enabled in each window state, that minimising hides the window into the tray only when a tray is
 * available, and that tray clicks and menu entries bring the window back in its remembered state.
 * The fixture links the window back to the tray so that every window state change reaches
 * WindowStateChanged. It also pumps events after each trigger so that queued state changes land
 * before the assertions. SessionState's LastState holds the last state other than minimised, so
 * restoring from the tray can return to maximised.
 */
#include "app/TrayIcon.h"
#include "app/PopupMenus.h"
#include "app/tools/SessionState.h"
#include "tests/app/FrameTestApp.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QMenu>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

using namespace tessel;

namespace {

// A stand-in for the main window: it hands every state change to the tray, as the real one does.
class FrameWindow : public QWidget {
public:
    // Set only after the tray exists; changeEvent checks it for null, so earlier state changes are
    // simply not forwarded.
    TrayIcon* tray = nullptr;
    // Counts closeEvent calls; the close test expects exactly one per trigger of mnuTrayClose.
    int closes = 0;

protected:
    void changeEvent(QEvent* e) override {
        // Only window state changes are forwarded, and the base handler still runs for every
        // event.
        if (e->type() == QEvent::WindowStateChange && tray)
            tray->WindowStateChanged();
        QWidget::changeEvent(e);
    }
    void closeEvent(QCloseEvent* e) override {
        ++closes;
        // Accepting lets the close go through, so the count reflects a close that the tray
        // actually caused.
        e->accept();
    }
};

// The window manager as the tests want it: able to move and size by keyboard or not, noting
// what it was asked to start.
class FakeMoveSize : public MoveSize {
public:
    // Drives both available() and the result of each start call; a test turns it off to check that
    // Move and Size get disabled.
    bool offered = true;
    QStringList started;
    bool available() const override { return offered; }
    bool startMove(QWidget* w) override { return note(QStringLiteral("move"), w); }
    bool startSize(QWidget* w) override { return note(QStringLiteral("size"), w); }

private:
    bool note(const QString& what, QWidget* w) {
        // Records the request plus " shown" when the widget exists and is visible, e.g. a move on
        // the shown window adds "move shown", on a hidden one just "move".
        started << what + (w && w->isVisible() ? QStringLiteral(" shown") : QString());
        return offered;
    }
};

class Tray : public FrameWidgetTest {
protected:
    void SetUp() override {
        window.resize(314, 447);
        tray = new TrayIcon(&window, BuildTrayMenu(&window), session, moveSize);
        // The lambda reads trayAvailable at every call, so a test can turn the tray off after
        // SetUp and the next state change sees it.
        tray->SetTrayAvailableForTesting([this] { return trayAvailable; });
        window.tray = tray;
        window.show();
        // Lets the show events run so each test starts from a visible, settled window.
        settle();
    }
    // One pass of the event loop; state changes that triggers post are handled before the
    // following checks.
    static void settle() { QCoreApplication::processEvents(); }
    bool enabled(const char* name) {
        return MenuAction(tray->menu(), QLatin1String(name))->isEnabled();
    }
    void trigger(const char* name) {
        MenuAction(tray->menu(), QLatin1String(name))->trigger();
        settle();
    }
    QString enabledEntries() {
        QString out;
        // Five 0/1 flags in this fixed order; "01111" means all but Restore are enabled. Close is
        // not part of the string.
        for (const char* n :
             {"mnuTrayRestore", "mnuTrayMove", "mnuTraySize", "mnuTrayMinimize", "mnuTrayMaximize"})
            out += enabled(n) ? QLatin1Char('1') : QLatin1Char('0');
        return out;
    }

    bool trayAvailable = true;
    FakeMoveSize moveSize;
    SessionState session;
    FrameWindow window;
    TrayIcon* tray = nullptr;
};

} // namespace

TEST_F(Tray, EntriesFollowTheWindowStateAndMinimisingHidesIntoTheTray) {
    window.setWindowState(Qt::WindowNoState);
    // Refreshes the entries directly rather than relying on a change event for the state set just
    // before.
    tray->WindowStateChanged();
    EXPECT_EQ(enabledEntries(), QStringLiteral("01111")); // Move, Size, Minimize, Maximize

    trigger("mnuTrayMaximize");
    EXPECT_TRUE(window.isMaximized());
    EXPECT_EQ(enabledEntries(), QStringLiteral("10010")); // Restore, Minimize
    // Maximising records state 2 in the session.
    EXPECT_EQ(session.LastState, 2);

    trigger("mnuTrayMinimize");
    EXPECT_TRUE(window.isMinimized());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(enabledEntries(), QStringLiteral("10001")); // Restore, Maximize
    EXPECT_EQ(session.LastState, 2) << "minimising keeps the last other state";
}

TEST_F(Tray, LeftClickBringsTheWindowBackInItsLastState) {
    window.setWindowState(Qt::WindowMaximized);
    window.setWindowState(Qt::WindowMinimized);
    settle();
    ASSERT_FALSE(window.isVisible());

    // Emitting the signal acts like a left click on the icon without a real system tray.
    emit tray->icon()->activated(QSystemTrayIcon::Trigger);
    settle();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isMaximized());
    EXPECT_FALSE(window.isMinimized());

    window.setWindowState(Qt::WindowNoState);
    window.setWindowState(Qt::WindowMinimized);
    settle();
    emit tray->icon()->activated(QSystemTrayIcon::Trigger);
    settle();
    EXPECT_TRUE(window.isVisible());
    // Masks out all flags except minimised and maximised, so only those two decide the check.
    EXPECT_EQ(window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized),
              Qt::WindowNoState);
    EXPECT_EQ(enabledEntries(), QStringLiteral("01111"));
}

TEST_F(Tray, OtherActivationsLeaveAHiddenWindowAlone) {
    window.setWindowState(Qt::WindowMinimized);
    settle();
    for (auto reason :
         {QSystemTrayIcon::Context, QSystemTrayIcon::MiddleClick, QSystemTrayIcon::Unknown}) {
        emit tray->icon()->activated(reason);
        settle();
        EXPECT_FALSE(window.isVisible()) << reason;
    }
    EXPECT_EQ(tray->icon()->contextMenu(), tray->menu()) << "the right button opens mnuTray";
}

TEST_F(Tray, WithoutATrayAMinimisedWindowStaysOnTheDesktop) {
    // Set before minimising, so the availability lambda already reports no tray when the state
    // change arrives.
    trayAvailable = false;
    window.setWindowState(Qt::WindowMinimized);
    settle();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isMinimized());
    // The entries match the hidden-in-tray case ("10001") even though the window stays on the
    // desktop.
    EXPECT_EQ(enabledEntries(), QStringLiteral("10001"));
}

TEST_F(Tray, RestoreReturnsAMaximisedWindowToNormalAndAMinimisedOneToItsLastState) {
    trigger("mnuTrayMaximize");
    trigger("mnuTrayRestore");
    EXPECT_FALSE(window.isMaximized());
    EXPECT_EQ(session.LastState, 0);

    trigger("mnuTrayMaximize");
    trigger("mnuTrayMinimize");
    ASSERT_FALSE(window.isVisible());
    trigger("mnuTrayRestore");
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isMaximized());
}

TEST_F(Tray, MaximiseFromTheTrayShowsAHiddenWindow) {
    window.setWindowState(Qt::WindowMinimized);
    settle();
    ASSERT_FALSE(window.isVisible());
    trigger("mnuTrayMaximize");
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isMaximized());
}

TEST_F(Tray, CloseUnloadsTheWindowEvenFromTheTray) {
    window.setWindowState(Qt::WindowMinimized);
    settle();
    trigger("mnuTrayClose");
    EXPECT_EQ(window.closes, 1);
}

TEST_F(Tray, TipHoldsTheTitleUpToSixtyThreeCharacters) {
    tray->SetTrayTip(QStringLiteral("Orvik 1.0.1"));
    EXPECT_EQ(tray->icon()->toolTip(), QStringLiteral("Orvik 1.0.1"));
    const QString longTitle(80, QLatin1Char('x'));
    tray->SetTrayTip(longTitle);
    // An 80-character title is cut to its first 63 characters.
    EXPECT_EQ(tray->icon()->toolTip(), longTitle.left(63));
}

TEST_F(Tray, InstallShowsTheWindowIconAndRemoveTakesItAway) {
    QPixmap pm(16, 16);
    pm.fill(Qt::red);
    window.setWindowIcon(QIcon(pm));
    tray->InstallTrayIcon();
    EXPECT_FALSE(tray->icon()->icon().isNull());
    EXPECT_TRUE(tray->icon()->isVisible());
    tray->RemoveTrayIcon();
    EXPECT_FALSE(tray->icon()->isVisible());
}

TEST_F(Tray, ADesktopForgettingTheHiddenWindowsStateChangesNothing) {
    trigger("mnuTrayMaximize");
    trigger("mnuTrayMinimize");
    ASSERT_FALSE(window.isVisible());
    ASSERT_TRUE(tray->hiddenInTray());
    // A window manager drops the state of a withdrawn window; the platform reports it.
    window.setWindowState(Qt::WindowNoState);
    settle();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(session.LastState, 2);
    // While hidden in the tray, the reported state change leaves the entries and LastState as they
    // were.
    EXPECT_EQ(enabledEntries(), QStringLiteral("10001"));

    emit tray->icon()->activated(QSystemTrayIcon::Trigger);
    settle();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isMaximized());
    EXPECT_FALSE(tray->hiddenInTray());
    EXPECT_EQ(enabledEntries(), QStringLiteral("10010"));
}

// Move and Size hand the window to the window manager's keyboard move and size; where it offers
// none they are not offered either.
TEST_F(Tray, MoveAndSizeStartTheWindowManagersKeyboardMoveOrAreNotOffered) {
    window.setWindowState(Qt::WindowNoState);
    tray->WindowStateChanged();
    trigger("mnuTrayMove");
    trigger("mnuTraySize");
    // Both requests reached the fake while the window was visible.
    EXPECT_EQ(moveSize.started, (QStringList{"move shown", "size shown"}));

    moveSize.offered = false;
    tray->WindowStateChanged();
    // Without move/size support, Move and Size turn off; Restore stays off because the window is
    // normal.
    EXPECT_EQ(enabledEntries(), QStringLiteral("00011")); // Minimize, Maximize
}

// Without a window system that takes the request (here: none at all) the entries stay off.
TEST_F(Tray, WithoutAWindowManagerMoveAndSizeAreNotOffered) {
    FrameWindow plain;
    // No MoveSize is passed here, so the result depends on whatever default TrayIcon uses in this
    // environment.
    TrayIcon real(&plain, BuildTrayMenu(&plain), session);
    plain.tray = &real;
    plain.show();
    settle();
    real.WindowStateChanged();
    EXPECT_FALSE(MenuAction(real.menu(), QStringLiteral("mnuTrayMove"))->isEnabled());
    EXPECT_FALSE(MenuAction(real.menu(), QStringLiteral("mnuTraySize"))->isEnabled());
    EXPECT_TRUE(MenuAction(real.menu(), QStringLiteral("mnuTrayMinimize"))->isEnabled());
    // Locals are destroyed in reverse order, so `real` goes before `plain`; clearing the pointer
    // stops late change events from reaching it.
    plain.tray = nullptr;
}
