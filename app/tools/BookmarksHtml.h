#pragma once

#include "app/tools/BookmarkSource.h"

#include <QByteArray>

namespace tessel {

// A bookmarks HTML file, the format every browser exports: nested <DL> lists whose <H3> entries
// are folders and whose <A HREF> entries are bookmarks. Read leniently (tags in any letter case,
// missing closing tags, comments); the text encoding comes from a byte-order mark, else from the
// file's charset declaration, else UTF-8, and bytes that are no UTF-8 are read as Latin-1.
BookmarkSource LoadBookmarksHtml(const QString& path, const QString& rootText);

// The same from bytes already read; `path` only names the file in messages.
BookmarkSource ParseBookmarksHtml(const QByteArray& bytes, const QString& path,
                                  const QString& rootText);

} // namespace tessel
