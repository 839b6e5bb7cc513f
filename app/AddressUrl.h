#pragma once

#include <QString>
#include <QUrl>

namespace tessel {

// What an item's address box hands to the desktop: a web or mail address as it stands, a
// plain path as a local file. An empty text gives an empty (invalid) address.
QUrl AddressUrl(const QString& text);

} // namespace tessel
