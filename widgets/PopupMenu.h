#pragma once

#include "lang/MenuEntries.h"

#include <cstddef>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace widgets {

// A pop-up menu built from its table: a QMenu child of the owner, named and titled after the
// table, with one QAction per entry, named after it and carrying its text number as caption
// until the owner is localised. Separators are named actions too, so that localisation can walk
// every entry. Entries are reached by the table's enumeration, never by name.
class PopupMenuBase {
public:
    QMenu* menu() const { return menu_; }

protected:
    PopupMenuBase() = default;
    PopupMenuBase(QWidget* owner, const lang::MenuTable& table);
    QAction* entry(std::size_t index) const { return actions_.at(index); }

private:
    QMenu* menu_ = nullptr;
    std::vector<QAction*> actions_;
};

template <typename Entry> class PopupMenu : public PopupMenuBase {
public:
    PopupMenu() = default;
    PopupMenu(QWidget* owner, const lang::MenuTable& table) : PopupMenuBase(owner, table) {}
    QAction* operator[](Entry e) const { return entry(std::size_t(e)); }
};

} // namespace widgets
