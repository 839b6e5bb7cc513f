/*
 * Helpers that the bookmark readers share to build a source tree: they filter addresses by scheme,
 * create folders and bookmark nodes, and empty a root when reading fails.
 */
#include "app/tools/BookmarkSource.h"

namespace tessel {

bool IsImportableAddress(const QString& address) {
    const qsizetype colon = address.indexOf(QLatin1Char(':'));
    if (colon <= 0)
        return false;
    const QString scheme = address.left(colon).toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
           scheme == QLatin1String("ftp") || scheme == QLatin1String("file");
}

FavoriteNode BookmarkFolder(const QString& key, const QString& name) {
    return FavoriteNode{key, name, FavoriteNode::kFolderTag, {}};
}

void AddBookmark(FavoriteNode& folder, const QString& title, const QString& address) {
    const QString trimmed = address.trimmed();
    if (!IsImportableAddress(trimmed)) {
        ++folder.skipped;
        return;
    }
    // A title that is blank after trimming is replaced by the trimmed address.
    const QString text = title.trimmed().isEmpty() ? trimmed : title.trimmed();
    folder.children << FavoriteNode{trimmed, text, trimmed, {}};
}

// Takes the root by value and clears its children and skipped count, so a failed source shows
// nothing imported.
BookmarkSource FailedSource(FavoriteNode root, const QString& error) {
    root.children.clear();
    root.skipped = 0;
    return BookmarkSource{std::move(root), error};
}

} // namespace tessel
