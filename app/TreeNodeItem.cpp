#include "TreeNodeItem.h"

#include "GroupTree.h"
#include "GroupTreeView.h"

namespace tessel {

TreeNodeItem::TreeNodeItem(bool group, qint64 id, const QString& text) : group_(group), id_(id) {
    setText(0, text);
    setFlags(flags() | Qt::ItemIsEditable);
}

QVariant TreeNodeItem::data(int column, int role) const {
    if (column == 0 && role == GroupTreeView::kTagRole)
        return group_ ? vault::GroupTag(id_) : QString::number(id_);
    if (column == 0 && role == Qt::DecorationRole)
        if (const auto* view = qobject_cast<const GroupTreeView*>(treeWidget()))
            return view->imageFor(group_);
    return QTreeWidgetItem::data(column, role);
}

} // namespace tessel
