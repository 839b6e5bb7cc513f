#pragma once

#include "app/tools/FavoriteTree.h"
#include "vault/Items.h"
#include "widgets/UserDialogs.h"

namespace tessel {

// Writing favourites into the vault. A folder becomes a group holding everything below it, a
// favourite an item whose description is the node's text and whose address its tag. Every
// function stops at the first group or item that cannot be written (the vault's message has
// then been shown through ui) and answers false. Add and To Root write in one transaction: a
// failure leaves nothing of that import behind.

// Add: the node into the group groupId.
bool AddFavorite(const FavoriteNode& node, const QString& groupId, const vault::Items& items,
                 widgets::UserDialogs& ui);

// To Root: a folder node as a new root group with its contents; any other node adds nothing.
bool AddFavoriteToRoot(const FavoriteNode& node, const vault::Items& items,
                       widgets::UserDialogs& ui);

// The node's children, in order, into the group groupId, as one step of the caller's write.
bool ImportChildren(const FavoriteNode& node, qint32 groupId, const vault::Items& items,
                    widgets::UserDialogs& ui);

} // namespace tessel
