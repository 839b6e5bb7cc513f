#pragma once

#include <QString>

namespace tessel {

// The window's texts by their text number (and menu entries by name) in English, until the
// language tables are part of the build.
QString UiText(int number);
QString UiMenuCaption(const QString& menuName);

} // namespace tessel
