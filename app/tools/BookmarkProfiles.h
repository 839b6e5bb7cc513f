#pragma once

#include "app/tools/BookmarkSource.h"

#include <QList>
#include <QString>

namespace tessel {

// A place where a browser keeps one profile's bookmarks.
struct BookmarkProfile {
    enum Kind { Firefox, Chromium, HtmlFile };
    Kind kind;
    QString path; // places.sqlite, the Bookmarks file, or the HTML file
    QString name; // as the tree shows the source, e.g. "Firefox: default-esr"
};

// Every profile of this user that has bookmarks: Firefox's (listed in ~/.mozilla/firefox/
// profiles.ini), then Chromium's and Chrome's (each profile folder with a "Bookmarks" file under
// $XDG_CONFIG_HOME, default ~/.config), named as the browser names them.
QList<BookmarkProfile> FindBookmarkProfiles(const QString& home);

// The profile's bookmarks, read by the reader of its kind.
BookmarkSource LoadBookmarkProfile(const BookmarkProfile& profile);

} // namespace tessel
