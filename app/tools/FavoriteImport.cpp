/*
 * Turns a favourites tree into vault groups and items by recursion: addNode sends a folder to
 * addFolder, which makes the group and then imports its children, and a favourite to addItem,
 * which saves one item. The two public entry points wrap that recursion in one transaction;
 * ImportChildren runs inside whatever transaction its caller holds.
 */
#include "app/tools/FavoriteImport.h"

#include "vault/databasefunc.h"

namespace tessel {

namespace {

bool addFolder(const FavoriteNode& folder, const QString& parentId, const vault::Items& items,
               widgets::UserDialogs& ui) {
    const qint32 group = vault::AddGroup(folder.text, parentId, items.connection(), ui);
    // AddGroup answers 0 when the group could not be made; its children are then not attempted.
    if (group == 0)
        return false;
    return ImportChildren(folder, group, items, ui);
}

bool addItem(const FavoriteNode& node, const QString& groupId, const vault::Items& items,
             widgets::UserDialogs& ui) {
    // Only the description and the address are filled; the other three fields are saved empty.
    const vault::ItemFields fields{node.text, node.tag, QString(), QString(), QString()};
    return items.save(QStringLiteral("add"), fields, QString(), groupId, ui);
}

bool addNode(const FavoriteNode& node, const QString& groupId, const vault::Items& items,
             widgets::UserDialogs& ui) {
    if (node.isFolder())
        return addFolder(node, groupId, items, ui);
    return addItem(node, groupId, items, ui);
}

// The whole import stands or falls as one: a failure part-way leaves the vault as it was.
template <typename Work>
bool inOneTransaction(vault::Connection& db, widgets::UserDialogs& ui, Work work) {
    try {
        vault::Transaction tx(db);
        if (!work())
            return false; // the routine that failed has said why; the destructor rolls back
        tx.commit();
        return true;
    } catch (const vault::VaultError& e) {
        // A VaultError thrown anywhere in the recursion lands here; the transaction was never
        // committed, and the message is shown once through ui.
        ui.failure(e);
        return false;
    }
}

} // namespace

bool AddFavorite(const FavoriteNode& node, const QString& groupId, const vault::Items& items,
                 widgets::UserDialogs& ui) {
    return inOneTransaction(items.connection(), ui,
                            [&] { return addNode(node, groupId, items, ui); });
}

bool AddFavoriteToRoot(const FavoriteNode& node, const vault::Items& items,
                       widgets::UserDialogs& ui) {
    // A plain favourite is not an error here: the answer is true and nothing is written.
    if (!node.isFolder())
        return true;
    return inOneTransaction(items.connection(), ui,
                            [&] { return addFolder(node, QStringLiteral("0"), items, ui); });
}

bool ImportChildren(const FavoriteNode& node, qint32 groupId, const vault::Items& items,
                    widgets::UserDialogs& ui) {
    const QString group = QString::number(groupId);
    for (const FavoriteNode& child : node.children)
        if (!addNode(child, group, items, ui))
            return false;
    return true;
}

} // namespace tessel
