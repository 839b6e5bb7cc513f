/*
 * Translates between Qt window states and the three numbered states kept in LastState. For each
 * state it also says which tray menu entries can be chosen, whether the window stays on the
 * desktop, and what LastState becomes.
 */
#include "app/WindowStates.h"

namespace tessel {

WindowStateRules RulesForWindowState(WindowState state, qint16 lastState, bool trayAvailable) {
    WindowStateRules r;
    switch (state) {
    // Minimised passes on the LastState it was given, so a window brought back from the tray
    // returns as normal or maximised, as it was before. The other two states record their own
    // number.
    case WindowState::Minimised:
        r.restore = true;
        r.maximize = true;
        r.windowVisible = !trayAvailable;
        r.lastState = lastState;
        return r;
    case WindowState::Normal:
        r.move = r.size = r.minimize = r.maximize = true;
        break;
    case WindowState::Maximised:
        r.restore = r.minimize = true;
        break;
    }
    r.lastState = static_cast<qint16>(state);
    return r;
}

WindowState WindowStateFromQt(Qt::WindowStates states) {
    // Minimised is tested first, so a window flagged both minimised and maximised counts as
    // minimised.
    if (states & Qt::WindowMinimized)
        return WindowState::Minimised;
    // Full screen counts as maximised, so a window that was full screen comes back from the tray
    // maximised.
    if (states & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return WindowState::Maximised;
    return WindowState::Normal;
}

Qt::WindowStates QtStateForLastState(qint16 lastState) {
    return lastState == static_cast<qint16>(WindowState::Maximised) ? Qt::WindowMaximized
                                                                    : Qt::WindowNoState;
}

} // namespace tessel
