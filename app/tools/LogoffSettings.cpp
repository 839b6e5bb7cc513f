/*
 * Converts the log-off time between the slider's minutes and the seconds box, and saves it.
 */
#include "app/tools/LogoffSettings.h"

#include "vault/databasefunc.h"

#include <cmath>

namespace tessel {

int SliderMinutes(qint32 seconds) {
    // lround rounds halves away from zero: 90 seconds gives 2; 29 gives 0 and then the floor 1;
    // 9000 gives 150 and then the cap 120.
    const int minutes = int(std::lround(double(seconds) / 60.0));
    return qBound(kSliderMinMinutes, minutes, kSliderMaxMinutes);
}

QString SecondsText(int minutes) {
    return QString::number(qint64(minutes) * 60);
}

std::optional<qint32> ParseSeconds(const QString& text) {
    const QString trimmed = text.trimmed();
    // The digit check rejects any sign, so "+5" is refused even though toInt would take it.
    for (QChar c : trimmed)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    bool ok = false;
    const qint32 seconds = trimmed.toInt(&ok);
    // toInt sets ok to false past qint32's range, so "3000000000" is no value.
    if (!ok || seconds < 1)
        return std::nullopt;
    return seconds;
}

bool SaveLogoff(SessionState& state, const QString& secondsText, qint16 never, qint16 exitApp,
                vault::Connection& db, widgets::UserDialogs& ui) {
    const std::optional<qint32> seconds = ParseSeconds(secondsText);
    if (!seconds)
        return false;
    state.timecntall = *seconds;
    state.CheckNeverval = never;
    state.CheckExitApp = exitApp;
    return vault::SaveLogoffSettings(QString::number(*seconds), never, exitApp, db, ui);
}

} // namespace tessel
