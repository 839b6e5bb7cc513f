#pragma once

#include "app/tools/SessionState.h"
#include "vault/Connection.h"
#include "widgets/UserDialogs.h"

#include <QString>

#include <optional>

namespace tessel {

// The slider of the log-off time counts whole minutes.
constexpr int kSliderMinMinutes = 1;
constexpr int kSliderMaxMinutes = 120;

// The slider position for a log-off time in seconds: the nearest whole minute, kept within
// the slider's range.
int SliderMinutes(qint32 seconds);

// The seconds box's text for a slider position.
QString SecondsText(int minutes);

// The seconds box's text as a log-off time: a whole number of at least one second, blanks
// around it allowed. Anything else is no value and is never saved.
std::optional<qint32> ParseSeconds(const QString& text);

// Saves the log-off settings: first the live values that the idle timer reads, then the
// settings row. False, with nothing changed, when the seconds are not a number; false when the
// vault refused (its message already shown through ui).
bool SaveLogoff(SessionState& state, const QString& secondsText, qint16 never, qint16 exitApp,
                vault::Connection& db, widgets::UserDialogs& ui);

} // namespace tessel
