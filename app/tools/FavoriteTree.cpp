/*
 * Builds the favourites tree by a recursive walk that follows links by their real paths but stays
 * inside the favourites folder and enters each real folder once; ".url" files become leaves read
 * through CFavoriteItem. One Walk, holding the top path and the folders already entered, is shared
 * by the whole recursion.
 */
#include "app/tools/FavoriteTree.h"

#include "app/tools/CFavoriteItem.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace tessel {

namespace {

struct Walk {
    QString top; // the favourites folder's real path, with a final "/"
    QSet<QString> visited;

    // Appending "/" before the prefix test keeps a sibling such as "/home/u/FavoritesOld" from
    // counting as inside "/home/u/Favorites/", while the top folder itself still matches.
    bool inside(const QString& real) const { return (real + QLatin1Char('/')).startsWith(top); }
};

bool isFavoriteName(const QString& name) {
    return name.endsWith(QLatin1String(".url"), Qt::CaseSensitive);
}

void walk(const QString& folder, FavoriteNode& parent, Walk& w) {
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
        const bool favorite = isFavoriteName(entry.fileName());
        // The real place of the entry: a link is followed all the way; a broken one has none.
        const QString real = entry.canonicalFilePath();
        if (real.isEmpty() || !w.inside(real)) {
            // Only favourite files are counted; a folder or other file whose path is broken or
            // leads outside is dropped without a count.
            parent.skipped += favorite ? 1 : 0;
            continue;
        }
        if (entry.isDir()) {
            // A folder reached again through a link is dropped without counting, which also stops
            // a link loop from recursing forever.
            if (w.visited.contains(real))
                continue;
            w.visited.insert(real);
            FavoriteNode child{real, entry.fileName(), FavoriteNode::kFolderTag, {}};
            walk(real, child, w);
            parent.children << child;
        } else if (favorite) {
            CFavoriteItem item;
            item.setPath(real);
            if (item.status() == CFavoriteItem::Refused) {
                ++parent.skipped;
                continue;
            }
            parent.children << FavoriteNode{real, entry.fileName(), item.URL(), {}};
        }
    }
}

} // namespace

QString FavoritesFolder() {
    const QString chosen = qEnvironmentVariable(kFavoritesEnvironmentVariable);
    if (!chosen.isEmpty())
        return chosen;
    return QDir::homePath() + QStringLiteral("/Favorites");
}

FavoriteNode LoadFavoriteTree(const QString& folder) {
    FavoriteNode root{folder, QStringLiteral("IE Favorites"), QString(), {}};
    const QString real = QFileInfo(folder).canonicalFilePath();
    if (real.isEmpty() || !QFileInfo(real).isDir())
        return root;
    // Seeding visited with the top folder stops a link back to it from walking it again; "/"
    // already ends in a slash, so none is added.
    Walk w{real == QLatin1String("/") ? real : real + QLatin1Char('/'), {real}};
    walk(real, root, w);
    return root;
}

int SkippedBelow(const FavoriteNode& node) {
    int count = node.skipped;
    for (const FavoriteNode& child : node.children)
        count += SkippedBelow(child);
    return count;
}

} // namespace tessel
