#pragma once

#include "app/tools/BookmarkSource.h"

namespace tessel {

// A Chromium or Chrome profile's bookmarks from its "Bookmarks" file (JSON): under a root titled
// rootText, the browser's top folders (bar, other, mobile) with the names the file gives them;
// empty top folders are left out.
BookmarkSource LoadChromiumBookmarks(const QString& bookmarksPath, const QString& rootText);

} // namespace tessel
