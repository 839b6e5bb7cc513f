#include "FavoriteImport.h"

#include "databasefunc.h"

namespace tessel {

namespace {

bool addFolder(const FavoriteNode& folder, const QString& parentId, vault::Connection& db,
               vault::UserDialogs& ui) {
    const qint32 group = vault::AddGroup(folder.text, parentId, db, ui);
    if (group == 0)
        return false;
    return ImportChildren(folder, group, db, ui);
}

bool addItem(const FavoriteNode& node, const QString& groupId, vault::Connection& db,
             vault::UserDialogs& ui) {
    const vault::ItemFields fields{node.text, node.tag, QString(), QString(), QString()};
    return vault::SaveItem(QStringLiteral("add"), fields, QString(), groupId, db, ui);
}

} // namespace

bool AddFavorite(const FavoriteNode& node, const QString& groupId, vault::Connection& db,
                 vault::UserDialogs& ui) {
    if (node.isFolder())
        return addFolder(node, groupId, db, ui);
    return addItem(node, groupId, db, ui);
}

bool AddFavoriteToRoot(const FavoriteNode& node, vault::Connection& db, vault::UserDialogs& ui) {
    if (!node.isFolder())
        return true;
    return addFolder(node, QStringLiteral("0"), db, ui);
}

bool ImportChildren(const FavoriteNode& node, qint32 groupId, vault::Connection& db,
                    vault::UserDialogs& ui) {
    const QString group = QString::number(groupId);
    for (const FavoriteNode& child : node.children)
        if (!AddFavorite(child, group, db, ui))
            return false;
    return true;
}

} // namespace tessel
