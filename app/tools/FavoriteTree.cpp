#include "FavoriteTree.h"

#include "CFavoriteItem.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace tessel {

namespace {

void walk(const QString& folder, FavoriteNode& parent, QSet<QString>& onPath) {
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty() || onPath.contains(canonical))
        return;
    onPath.insert(canonical);
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir()) {
            FavoriteNode child{entry.filePath(), entry.fileName(), FavoriteNode::kFolderTag, {}};
            walk(child.key, child, onPath);
            parent.children << child;
        } else if (entry.fileName().endsWith(QLatin1String("url"), Qt::CaseSensitive)) {
            CFavoriteItem favorite;
            favorite.setPath(entry.filePath());
            parent.children << FavoriteNode{entry.filePath(), entry.fileName(), favorite.URL(), {}};
        }
    }
    onPath.remove(canonical);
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
    QSet<QString> onPath;
    walk(folder, root, onPath);
    return root;
}

} // namespace tessel
