#pragma once

#include "Connection.h"

#include <QString>

#include <vector>

namespace vault {

// The vault as one tree: groups nested by their parent, and under every group first its child
// groups (by name), each with its whole subtree, then its own items (by stored description).
// Both the program's tree and the library's group list are filled from this order.

struct TreeNode {
    enum class Kind { Group, Item };
    Kind kind = Kind::Group;
    QString key;              // "M" + group ID, or "X" + item ID (never beginning with "M")
    QString tag;              // "M" + group ID, or the item ID
    QString text;             // the group's name trimmed of blanks, or the item's plain description
    int parent = -1;          // index of the parent node in the list; -1 at the top level
    bool makeVisible = false; // an item of an expanded group: its ancestors are opened
};

struct GroupTreeLoad {
    std::vector<TreeNode> nodes; // in load order: parents always before their children
    QString firstRootId;         // ID of the first root group, empty when there is none
};

// Reads every group (and, when withItems, every item) reachable from the root level.
GroupTreeLoad LoadGroupTree(Connection& db, bool withItems = true);

// The two recursive steps of the load: the child groups of one group (with their subtrees),
// and the items of one group.
void LoadChildGroups(qint64 parentId, int parentNode, bool withItems, Connection& db,
                     std::vector<TreeNode>& nodes);
void LoadGroupItems(qint64 groupId, int groupNode, bool expanded, Connection& db,
                    std::vector<TreeNode>& nodes);

// A tag that begins with "M" marks a group; the rest of it is the group's ID.
bool IsGroupTag(const QString& tag);
QString GroupIdFromTag(const QString& tag);
QString GroupTag(qint64 groupId);

// True when group `candidate` is group `ancestor` or lies anywhere below it.
bool IsInSubtree(qint64 candidate, qint64 ancestor, Connection& db);

// Moving a node by drag and drop: an item into another group, or a group under another group.
enum class MoveResult {
    Moved,   // written: the item's group or the group's parent now is the target
    Refused, // nothing to do: no target, a target that is an item, or a group onto itself or
             // into its own subtree
    Failed,  // the write did not succeed
};
MoveResult MoveTreeNode(const QString& sourceTag, const QString& targetTag, Connection& db);

} // namespace vault
