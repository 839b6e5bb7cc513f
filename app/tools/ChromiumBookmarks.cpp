/*
 * Builds a FavoriteNode tree from a Chromium-style JSON bookmarks file. LoadChromiumBookmarks
 * reads at most 64 MiB, turns each read failure into a message, parses the JSON and takes the
 * three top folders under "roots" in a fixed order. fillFolder then recurses through each folder's
 * "children", turning "url" entries into bookmarks and "folder" entries into sub-folders.
 */
#include "app/tools/ChromiumBookmarks.h"

#include "app/tools/BoundedFile.h"
#include "lang/Messages.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tessel {

namespace {

constexpr qint64 kMaxBookmarksSize = qint64(64) * 1024 * 1024;

// The bookmarks below a folder (the JSON reader itself refuses nesting beyond some 1,000 levels).
int countBookmarks(const QJsonObject& json) {
    int count = 0;
    for (const QJsonValue& value : json.value(QLatin1String("children")).toArray()) {
        const QJsonObject child = value.toObject();
        // Entries that are not "url" are descended into; one without children adds nothing.
        count += child.value(QLatin1String("type")).toString() == QLatin1String("url")
                     ? 1
                     : countBookmarks(child);
    }
    return count;
}

void fillFolder(const QJsonObject& json, FavoriteNode& folder, int depth) {
    const QJsonArray children = json.value(QLatin1String("children")).toArray();
    for (const QJsonValue& value : children) {
        const QJsonObject child = value.toObject();
        const QString type = child.value(QLatin1String("type")).toString();
        const QString name = child.value(QLatin1String("name")).toString();
        // Only "url" and "folder" entries are read; any other type is passed over.
        if (type == QLatin1String("url")) {
            AddBookmark(folder, name, child.value(QLatin1String("url")).toString());
        } else if (type == QLatin1String("folder")) {
            // At kMaxFolderDepth the folder is not built; the bookmarks at every depth below it
            // are counted into folder.skipped instead.
            if (depth >= kMaxFolderDepth) {
                folder.skipped += countBookmarks(child);
                continue;
            }
            // Keys extend the parent's by '/' and the name, e.g. ".../bookmark_bar" and "Work"
            // give ".../bookmark_bar/Work".
            FavoriteNode sub = BookmarkFolder(folder.key + QLatin1Char('/') + name, name);
            fillFolder(child, sub, depth + 1);
            folder.children << sub;
        }
    }
}

} // namespace

BookmarkSource LoadChromiumBookmarks(const QString& bookmarksPath, const QString& rootText) {
    FavoriteNode root = BookmarkFolder(bookmarksPath, rootText);
    const BoundedRead file = ReadBoundedFile(bookmarksPath, kMaxBookmarksSize, true);
    switch (file.status) {
    case BoundedRead::Read:
        break;
    case BoundedRead::TooLarge:
        return FailedSource(root, lang::Message(lang::Msg::BookmarksTooLarge)
                                      .arg(bookmarksPath)
                                      .arg(kMaxBookmarksSize >> 20));
    case BoundedRead::NotRegular:
        return FailedSource(root, lang::Message(lang::Msg::BookmarksDamaged).arg(bookmarksPath));
    case BoundedRead::Unreadable:
        return FailedSource(
            root, lang::Message(lang::Msg::BookmarksUnreadable).arg(bookmarksPath, file.reason));
    }
    if (file.contents.trimmed().isEmpty())
        return FailedSource(root, lang::Message(lang::Msg::BookmarksEmpty).arg(bookmarksPath));
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.contents, &error);
    // An invalid document yields an empty object, so roots is empty too; either case is reported
    // as damage.
    const QJsonObject roots = doc.object().value(QLatin1String("roots")).toObject();
    if (error.error != QJsonParseError::NoError || roots.isEmpty())
        return FailedSource(root, lang::Message(lang::Msg::BookmarksDamaged).arg(bookmarksPath));
    // The order of these keys is the order of the top folders under the root; a missing or empty
    // key is skipped.
    for (const char* key : {"bookmark_bar", "other", "synced"}) {
        const QJsonObject top = roots.value(QLatin1String(key)).toObject();
        if (top.isEmpty())
            continue;
        const QString name = top.value(QLatin1String("name")).toString();
        FavoriteNode folder = BookmarkFolder(root.key + QLatin1Char('/') + QLatin1String(key),
                                             name.isEmpty() ? QLatin1String(key) : name);
        // Starts at depth 1, since a top folder is already one level below the root.
        fillFolder(top, folder, 1);
        // A folder that has no children is still kept when bookmarks were skipped below it, so the
        // skipped count stays in the tree.
        if (!folder.children.isEmpty() || folder.skipped > 0)
            root.children << folder;
    }
    return BookmarkSource{root, QString()};
}

} // namespace tessel
