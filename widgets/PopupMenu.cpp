/*
 * Builds a QMenu from a language menu table. Each entry gets one QAction, stored in table order.
 */
#include "widgets/PopupMenu.h"

#include <QAction>
#include <QMenu>

namespace widgets {

PopupMenuBase::PopupMenuBase(QWidget* owner, const lang::MenuTable& table)
    : menu_(new QMenu(owner)) {
    menu_->setObjectName(QLatin1String(table.name));
    menu_->setTitle(QLatin1String(table.title));
    // The actions keep table order, so PopupMenu's operator[] reaches an entry's action directly
    // through the enumerator's value.
    actions_.reserve(table.entries.size());
    for (const lang::MenuEntry& e : table.entries) {
        auto* action = new QAction(menu_);
        action->setObjectName(QLatin1String(e.name));
        // A separator with a text would be drawn as a section heading.
        if (e.textNumber == 0)
            action->setSeparator(true);
        else
            action->setText(QString::number(e.textNumber));
        menu_->addAction(action);
        actions_.push_back(action);
    }
}

} // namespace widgets
