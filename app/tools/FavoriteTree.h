#pragma once

#include <QList>
#include <QString>

namespace tessel {

// The environment variable that names the favourites folder.
inline constexpr char kFavoritesEnvironmentVariable[] = "ORVIK_FAVORITES";

// The folder of favourites: $ORVIK_FAVORITES when set and not empty, else ~/Favorites.
QString FavoritesFolder();

// One node of the favourites tree, as the import dialog shows it.
struct FavoriteNode {
    static inline const QString kFolderTag = QStringLiteral("M");

    QString key;  // the full path
    QString text; // the name shown; a favourite keeps its whole file name
    QString tag;  // "M" for a folder, the address for a favourite, empty for the root
    QList<FavoriteNode> children;
    int skipped = 0; // entries of this folder left out of children (see the loaders)

    bool isFolder() const { return tag == kFolderTag; }
};

// The root "IE Favorites" with every sub-folder and every regular file whose name ends in ".url"
// (exactly these lower-case letters) below it, in the order the file system lists them. Each
// favourite is read through CFavoriteItem, which marks it with the program's section. A missing
// folder gives the root alone.
//
// The folder may hold anything: links are followed only while they lead to a place inside it,
// each folder is listed once however many links lead to it (a folder met again is left out),
// and a ".url" that is no regular file or is larger than CFavoriteItem::kMaxFileSize is left
// out unread and counted in its folder's `skipped`. Keys are the entries' real paths.
FavoriteNode LoadFavoriteTree(const QString& folder);

// Every entry left out below the node, the node's own count included.
int SkippedBelow(const FavoriteNode& node);

} // namespace tessel
