/*
 * Counts one second per tick of the automatic log-off unless CheckNeverval is 1, and reports
 * log-off once the count passes timecntall.
 */
#include "app/SessionClock.h"

namespace tessel {

QString CountdownText(qint32 secondsLeft) {
    return secondsLeft < 0 ? QString::number(secondsLeft)
                           : QLatin1Char(' ') + QString::number(secondsLeft);
}

TickOutcome SessionTick(SessionState& state) {
    TickOutcome out;
    if (state.CheckNeverval == 1)
        return out;
    ++state.timecnt;
    out.counted = true;
    out.countdown = CountdownText(state.timecntall - state.timecnt);
    // Strictly greater: with timecntall 300 the log-off comes at tick 301, whose caption reads
    // "-1".
    if (state.timecnt > state.timecntall) {
        out.logOff = true;
        out.exitApp = state.CheckExitApp == 1;
    }
    return out;
}

} // namespace tessel
