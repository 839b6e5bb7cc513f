#pragma once

#include "app/tools/BookmarkSource.h"

namespace tessel {

// A Firefox profile's bookmarks from its places.sqlite. The browser keeps that file open and
// locked while it runs, so it is read through a private copy (with its write-ahead log), made
// owner-only in a temporary folder and removed afterwards; the profile is never written. The
// root is titled rootText; under it the browser's top folders (menu, toolbar, other, mobile) in
// the current language, the tag folder left out.
BookmarkSource LoadFirefoxBookmarks(const QString& placesPath, const QString& rootText);

} // namespace tessel
