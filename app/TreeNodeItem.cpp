/*
 * Serves a group tree node's text, tag and picture from its own fields; every other column and
 * role falls back to the item's stored data.
 */
#include "app/TreeNodeItem.h"

#include "app/GroupTreeView.h"
#include "vault/GroupTree.h"

namespace tessel {

TreeNodeItem::TreeNodeItem(bool group, qint64 id, const QString& text)
    : QTreeWidgetItem(kType), group_(group), id_(id), text_(text) {
    setFlags(flags() | Qt::ItemIsEditable);
}

QVariant TreeNodeItem::data(int column, int role) const {
    if (column == 0) {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return text_;
        case GroupTreeView::kTagRole:
            // A group's tag comes from vault::GroupTag; an item's tag is its ID as a decimal
            // number.
            return group_ ? vault::GroupTag(id_) : QString::number(id_);
        case Qt::DecorationRole:
            // Outside a GroupTreeView there is no picture from the tree, so the break hands the
            // role to the stored item data.
            if (const auto* tree = qobject_cast<const GroupTreeView*>(treeWidget()))
                return tree->imageFor(group_);
            break;
        default:
            break;
        }
    }
    return QTreeWidgetItem::data(column, role);
}

// The text changes when the user renames a group in place.
void TreeNodeItem::setData(int column, int role, const QVariant& value) {
    if (column == 0 && (role == Qt::DisplayRole || role == Qt::EditRole)) {
        const QString text = value.toString();
        // Unchanged text signals nothing, so renaming a node to its own text causes no update.
        if (text != text_) {
            text_ = text;
            emitDataChanged();
        }
        return;
    }
    QTreeWidgetItem::setData(column, role, value);
}

} // namespace tessel
