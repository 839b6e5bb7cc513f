#pragma once

#include "vault/Connection.h"
#include "vault/FieldKeys.h"

#include <QString>

#include <vector>

namespace vault {

// The vault as one tree: groups nested by their parent, and under every group first its child
// groups (by name), each with its whole subtree, then its own items (in the list order of
// Items).
// Both the program's tree and the library's group list are filled from this order.

struct TreeNode {
    enum class Kind { Group, Item };
    Kind kind = Kind::Group;
    qint64 id = 0;            // the group's or the item's ID
    QString text;             // the group's name trimmed of blanks, or the item's plain description
    int parent = -1;          // index of the parent node in the list; -1 at the top level
    bool makeVisible = false; // an item of an expanded group: its ancestors are opened
    bool readable = true;     // false: an item whose description cannot be read (text empty)

    // "M" + group ID, or the item ID. Made on demand: a large vault's rebuild would otherwise
    // spend much of its time making texts nobody reads.
    QString tag() const;
    // "M" + group ID, or "X" + item ID: unique in the tree, never beginning with "M" for an item.
    QString key() const;
};

struct GroupTreeLoad {
    std::vector<TreeNode> nodes; // in load order: parents always before their children
    QString firstRootId;         // ID of the first root group, empty when there is none
};

// The rows of both tables, read once and kept in the order the tree shows them: groups by name
// within their parent, items by description within their group.
class TreeSource {
public:
    struct GroupRow {
        qint64 id;
        QString name; // trimmed of blanks
        bool expanded;
    };
    struct ItemRow {
        qint64 id;
        QString text; // plain description
        bool readable;
    };

    // keys: how the vault keeps its items; none to read the groups only.
    TreeSource(Connection& db, const FieldKeys* keys);
    const std::vector<GroupRow>& childGroups(qint64 parentId) const;
    const std::vector<ItemRow>& groupItems(qint64 groupId) const;
    size_t nodeCount() const; // every row read: an upper bound of the tree's nodes

private:
    // Sorted by parent (or group) identifier, as the queries return them.
    std::vector<std::pair<qint64, std::vector<GroupRow>>> childGroups_;
    std::vector<std::pair<qint64, std::vector<ItemRow>>> groupItems_;
};

// Reads every group and every item reachable from the root level.
GroupTreeLoad LoadGroupTree(Connection& db, const FieldKeys& keys);
// The same for an open vault, or (withItems false) the groups of any vault.
GroupTreeLoad LoadGroupTree(Connection& db, bool withItems = true);

// The two steps of the load: the child groups of one group, each with its whole subtree, and
// the items of one group.
void LoadChildGroups(qint64 parentId, int parentNode, bool withItems, const TreeSource& source,
                     std::vector<TreeNode>& nodes);
void LoadGroupItems(qint64 groupId, int groupNode, bool expanded, const TreeSource& source,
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
