#pragma once

#include <QMenu>

namespace tessel {

// The main window's pop-up menus. Every entry is a QAction whose objectName is the entry's
// name; its design caption is its text number, replaced by the localisation of the window.
// Separators carry their names too. A menu is parented to the window so that localising the
// window reaches its entries.

// mnugroup ("Group"): the commands on groups, opened by a press on the tree.
QMenu* BuildGroupMenu(QWidget* window);

} // namespace tessel
