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

bool addNode(const FavoriteNode& node, const QString& groupId, vault::Connection& db,
             vault::UserDialogs& ui) {
    if (node.isFolder())
        return addFolder(node, groupId, db, ui);
    return addItem(node, groupId, db, ui);
}

// The whole import stands or falls as one: a failure part-way leaves the vault as it was.
template <typename Work>
bool inOneTransaction(vault::Connection& db, vault::UserDialogs& ui, Work work) {
    try {
        vault::Transaction tx(db);
        if (!work())
            return false; // the routine that failed has said why; the destructor rolls back
        tx.commit();
        return true;
    } catch (const vault::VaultError& e) {
        ui.failure(e);
        return false;
    }
}

} // namespace

bool AddFavorite(const FavoriteNode& node, const QString& groupId, vault::Connection& db,
                 vault::UserDialogs& ui) {
    return inOneTransaction(db, ui, [&] { return addNode(node, groupId, db, ui); });
}

bool AddFavoriteToRoot(const FavoriteNode& node, vault::Connection& db, vault::UserDialogs& ui) {
    if (!node.isFolder())
        return true;
    return inOneTransaction(db, ui, [&] { return addFolder(node, QStringLiteral("0"), db, ui); });
}

bool ImportChildren(const FavoriteNode& node, qint32 groupId, vault::Connection& db,
                    vault::UserDialogs& ui) {
    const QString group = QString::number(groupId);
    for (const FavoriteNode& child : node.children)
        if (!addNode(child, group, db, ui))
            return false;
    return true;
}

} // namespace tessel
