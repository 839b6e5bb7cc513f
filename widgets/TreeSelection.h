#pragma once

class QTreeWidgetItem;

namespace widgets {

// The node a tree shows after `node` is deleted, by the vault's rule; null when none is left.
QTreeWidgetItem* NodeToSelectAfterDelete(QTreeWidgetItem* node);

} // namespace widgets
