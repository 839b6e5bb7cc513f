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

    bool isFolder() const { return tag == kFolderTag; }
};

// The root "IE Favorites" with every sub-folder and every file whose name ends in "url"
// (exactly these lower-case letters) below it, in the order the file system lists them. Each
// favourite is read through CFavoriteItem, which marks it with the program's section. A missing
// folder gives the root alone; a folder reached again through a link is not walked twice.
FavoriteNode LoadFavoriteTree(const QString& folder);

} // namespace tessel
