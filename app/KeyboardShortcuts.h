#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

class QKeyEvent;

namespace tessel {

// Every key the tree, the window and the editor answer, in one place: the handlers match
// against it, the tooltips name it and the help page lists it.
enum class Shortcut {
    // The tree
    OpenNode,  // opens an item, opens or closes a group
    Rename,    // renames a group
    Delete,    // deletes an item or a group
    GroupMenu, // the group menu at the selected node
    NewItem,   // a new item in the current group
    // The whole window
    Search,
    LogOff,
    // The editor
    Save,
    Return,
    CopyUserId,
    CopyPassword, // when no text is selected
    OpenAddress,
};

QList<QKeySequence> KeysOf(Shortcut shortcut);

// The keys as the user reads them ("Ctrl+S", "Shift+F10, Menu").
QString KeyText(Shortcut shortcut);

// True when the pressed key is one of the shortcut's keys.
bool Matches(const QKeyEvent* event, Shortcut shortcut);

} // namespace tessel
