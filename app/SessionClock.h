#pragma once

#include "app/tools/SessionState.h"

#include <QString>

namespace tessel {

// The arithmetic of the automatic log-off, one second at a time.
struct TickOutcome {
    bool counted = false; // false while logging off automatically is switched off
    QString countdown;    // the caption of the countdown label when counted
    bool logOff = false;  // the time without activity has run out
    bool exitApp = false; // and the program is to end after logging off
};

// One tick of the one-second timer: counts a second and tells what the window must do.
TickOutcome SessionTick(SessionState& state);

// The seconds left as the countdown shows them: " 299", " 0", "-3".
QString CountdownText(qint32 secondsLeft);

} // namespace tessel
