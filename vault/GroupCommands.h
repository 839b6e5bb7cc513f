#pragma once

#include "vault/Connection.h"
#include "vault/ErrorSink.h"

#include <QString>

namespace vault {

// The commands of the group menu, shared by the program's tree and the library's dialog.
// Group identifiers are given as their text, as the tree's tags hold them; one that is not a
// number changes nothing.

// The name every new group starts with; the user renames it in place.
QString NewGroupName();

// Adds a collapsed group named NewGroupName() under parentId ("0" is the root level). Returns
// its identifier, or 0 when the vault refused (its failure reported to errors).
qint32 NewGroup(const QString& parentId, Connection& db, ErrorSink& errors);
qint32 NewRootGroup(Connection& db, ErrorSink& errors);

// The writes below fail quietly: false, nothing said.
bool MoveGroupToRoot(const QString& groupId, Connection& db);
bool RenameGroup(const QString& groupId, const QString& name, Connection& db);
bool StoreGroupExpanded(const QString& groupId, bool expanded, Connection& db);

// The group's stored name without surrounding white space; empty when there is no such group
// or the vault cannot be read.
QString GroupName(const QString& groupId, Connection& db);

enum class GroupDeletion {
    Deleted,
    HoldsItems,      // refused: the caller tells the user in its own words
    NotAnIdentifier, // the text names no group; nothing is asked of the vault
    Failed,          // the vault refused (its failure reported to errors)
};

// Whether the group holds items of its own, and whether it has child groups (both false for a
// text that names no group).
bool GroupHoldsItems(const QString& groupId, Connection& db);
bool GroupHasChildGroups(const QString& groupId, Connection& db);

// Deletes a group that holds no items; its child groups move up to its parent, so none is left
// unreachable.
GroupDeletion DeleteEmptyGroup(const QString& groupId, Connection& db, ErrorSink& errors);

// Which node shows after a node is deleted: the one before it among its siblings, else its
// parent, else the one after it.
enum class SelectAfterDelete { PreviousSibling, Parent, NextSibling, Nothing };
SelectAfterDelete NodeAfterDelete(int index, int siblingCount, bool hasParent);

} // namespace vault
