#pragma once

#include "app/KeyboardShortcuts.h"

#include <QList>
#include <QPair>
#include <Qt>

class QAction;
class QWidget;

namespace tessel {

// The actions by which a window answers its keys: each is made from its shortcut's keys and
// found again by the shortcut, so the window and its editor keep no lists of their own.
class KeyActions {
public:
    // A new action of owner that answers the shortcut's keys in the given context.
    QAction* add(Shortcut key, QWidget* owner, Qt::ShortcutContext context);
    // The action added for the shortcut, or nullptr.
    QAction* find(Shortcut key) const;

private:
    QList<QPair<Shortcut, QAction*>> actions_;
};

} // namespace tessel
