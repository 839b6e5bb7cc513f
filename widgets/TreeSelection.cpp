/*
 * Turns the vault's rule for what to select after a delete into a concrete tree item. It works the
 * same way for top-level items and for children.
 */
#include "widgets/TreeSelection.h"

#include "vault/GroupCommands.h"

#include <QTreeWidget>

namespace widgets {

QTreeWidgetItem* NodeToSelectAfterDelete(QTreeWidgetItem* node) {
    // A null node, or one not in a tree, leaves nothing to select.
    if (!node || !node->treeWidget())
        return nullptr;
    QTreeWidget* tree = node->treeWidget();
    QTreeWidgetItem* parent = node->parent();
    // Top-level items have no parent item, so their position and count come from the tree itself;
    // sibling() picks its source the same way.
    const int index = parent ? parent->indexOfChild(node) : tree->indexOfTopLevelItem(node);
    const int count = parent ? parent->childCount() : tree->topLevelItemCount();
    const auto sibling = [&](int i) { return parent ? parent->child(i) : tree->topLevelItem(i); };
    switch (vault::NodeAfterDelete(index, count, parent != nullptr)) {
    case vault::SelectAfterDelete::PreviousSibling:
        return sibling(index - 1);
    case vault::SelectAfterDelete::Parent:
        return parent;
    case vault::SelectAfterDelete::NextSibling:
        return sibling(index + 1);
    case vault::SelectAfterDelete::Nothing:
        break;
    }
    return nullptr;
}

} // namespace widgets
