#pragma once

#include "app/tools/FavoriteTree.h"

#include <QString>

namespace tessel {

// One browser's bookmarks, read into the same tree the favourites folder gives: the root and
// every folder tagged "M" (so Add and To Root treat them alike), each bookmark a node whose text
// is its title and whose tag its address. Bookmarks whose address is not importable are left
// out and counted in their folder's `skipped`. The browser's file is only read.
struct BookmarkSource {
    FavoriteNode root;
    QString error; // why the file could not be read, naming it; empty when it was
};

// Only these addresses are filed: http, https, ftp and file (in any letter case). Script and
// browser-internal addresses ("javascript:", "place:", "about:", ...) are not.
bool IsImportableAddress(const QString& address);

// A folder of a bookmark source (tag "M"), and a bookmark: an importable address becomes a
// child of `folder` (titled by its address when it has no title of its own), any other is
// counted in the folder's `skipped`.
FavoriteNode BookmarkFolder(const QString& key, const QString& name);
void AddBookmark(FavoriteNode& folder, const QString& title, const QString& address);

// A source that could not be read: its root, empty, and the reason.
BookmarkSource FailedSource(FavoriteNode root, const QString& error);

// Folders nested deeper than this are left out (their bookmarks counted as skipped), so that a
// hostile file cannot exhaust the stack.
inline constexpr int kMaxFolderDepth = 200;

} // namespace tessel
