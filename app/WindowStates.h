#pragma once

#include <Qt>
#include <QtGlobal>

namespace tessel {

// Window states with the numbers LastState keeps: 0 normal, 1 minimised, 2 maximised.
enum class WindowState : qint16 { Normal = 0, Minimised = 1, Maximised = 2 };

// What the frame does for one window state: which tray menu entries can be chosen, whether
// the window stays on the desktop, and what LastState becomes.
struct WindowStateRules {
    bool restore = false;
    bool move = false;
    bool size = false;
    bool minimize = false;
    bool maximize = false;
    bool windowVisible = true;
    qint16 lastState = 0;
};

// The rules for state, given the LastState before it. Minimised hides the window into the tray,
// but only where the desktop has one: without a tray nothing could bring a hidden window back,
// so it stays on the desktop iconified.
WindowStateRules RulesForWindowState(WindowState state, qint16 lastState, bool trayAvailable);

WindowState WindowStateFromQt(Qt::WindowStates states);
// The state to give a window that comes back from the tray.
Qt::WindowStates QtStateForLastState(qint16 lastState);

} // namespace tessel
