/*
 * Makes each shortcut's action from the keys KeysOf gives, attaches it to its owner widget and
 * records the pair, so find can return it later by a linear scan.
 */
#include "app/KeyActions.h"

#include <QAction>
#include <QWidget>

namespace tessel {

QAction* KeyActions::add(Shortcut key, QWidget* owner, Qt::ShortcutContext context) {
    auto* action = new QAction(owner);
    action->setShortcuts(KeysOf(key));
    action->setShortcutContext(context);
    owner->addAction(action);
    actions_ << qMakePair(key, action);
    return action;
}

QAction* KeyActions::find(Shortcut key) const {
    for (const auto& [k, action] : actions_)
        if (k == key)
            return action;
    return nullptr;
}

} // namespace tessel
