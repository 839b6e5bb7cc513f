/*
 * Checks two things about window states. The first is the rule table that turns a window state,
 * the previous LastState and the presence of a tray into tray menu enables, window visibility and
 * the new LastState. The second is the mapping between Qt's window state flags and those states.
 */
#include "app/WindowStates.h"

#include <gtest/gtest.h>

using namespace tessel;

// Across the table, move and size are enabled only in Normal, and restore in every other state.
// Minimize is off only when minimised, and maximize only when maximised. The window is hidden only
// when minimised with a tray. LastState becomes 0 for Normal and 2 for Maximised, and a minimised
// window keeps the value it had.
TEST(WindowStates, TrayEntriesVisibilityAndLastStateFollowTheState) {
    struct Case {
        WindowState state;
        qint16 lastBefore;
        bool tray;
        WindowStateRules expected; // restore, move, size, minimize, maximize, visible, LastState
    };
    const Case cases[] = {
        {WindowState::Minimised, 0, true, {true, false, false, false, true, false, 0}},
        {WindowState::Minimised, 2, true, {true, false, false, false, true, false, 2}},
        {WindowState::Normal, 2, true, {false, true, true, true, true, true, 0}},
        {WindowState::Maximised, 0, true, {true, false, false, true, false, true, 2}},
        // Without a tray a minimised window must stay reachable on the desktop.
        {WindowState::Minimised, 2, false, {true, false, false, false, true, true, 2}},
        {WindowState::Normal, 0, false, {false, true, true, true, true, true, 0}},
        {WindowState::Maximised, 0, false, {true, false, false, true, false, true, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "state " << int(c.state) << " last " << c.lastBefore << " tray " << c.tray);
        const WindowStateRules r = RulesForWindowState(c.state, c.lastBefore, c.tray);
        EXPECT_EQ(r.restore, c.expected.restore);
        EXPECT_EQ(r.move, c.expected.move);
        EXPECT_EQ(r.size, c.expected.size);
        EXPECT_EQ(r.minimize, c.expected.minimize);
        EXPECT_EQ(r.maximize, c.expected.maximize);
        EXPECT_EQ(r.windowVisible, c.expected.windowVisible);
        EXPECT_EQ(r.lastState, c.expected.lastState);
    }
}

TEST(WindowStates, QtStatesMapBothWays) {
    EXPECT_EQ(WindowStateFromQt(Qt::WindowNoState), WindowState::Normal);
    // The active flag alone leaves the state Normal.
    EXPECT_EQ(WindowStateFromQt(Qt::WindowActive), WindowState::Normal);
    EXPECT_EQ(WindowStateFromQt(Qt::WindowMaximized), WindowState::Maximised);
    // A maximised window that is minimised counts as minimised until it comes back.
    EXPECT_EQ(WindowStateFromQt(Qt::WindowMinimized | Qt::WindowMaximized), WindowState::Minimised);
    // LastState 2 restores a maximised window and 0 a plain one, matching the values the rules
    // store.
    EXPECT_EQ(QtStateForLastState(2), Qt::WindowMaximized);
    EXPECT_EQ(QtStateForLastState(0), Qt::WindowNoState);
}
