/*
 * Maps each Shortcut to its key sequences in one switch. KeyText and Matches both read that list,
 * so changing a key there changes at once what the tooltips show and what the handlers accept.
 */
#include "app/KeyboardShortcuts.h"

#include <QKeyEvent>

namespace tessel {

QList<QKeySequence> KeysOf(Shortcut shortcut) {
    switch (shortcut) {
    case Shortcut::OpenNode:
        return {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)};
    case Shortcut::Rename:
        return {QKeySequence(Qt::Key_F2)};
    case Shortcut::Delete:
        return {QKeySequence(Qt::Key_Delete)};
    case Shortcut::OpenGroupMenu:
        return {QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)};
    case Shortcut::NewItem:
        return {QKeySequence(Qt::CTRL | Qt::Key_N)};
    case Shortcut::Search:
        return {QKeySequence(Qt::CTRL | Qt::Key_F)};
    case Shortcut::LogOff:
        return {QKeySequence(Qt::CTRL | Qt::Key_L)};
    case Shortcut::Save:
        return {QKeySequence(Qt::CTRL | Qt::Key_S)};
    case Shortcut::Return:
        return {QKeySequence(Qt::Key_Escape)};
    case Shortcut::CopyUserId:
        return {QKeySequence(Qt::CTRL | Qt::Key_B)};
    case Shortcut::CopyPassword:
        return {QKeySequence(Qt::CTRL | Qt::Key_C)};
    case Shortcut::OpenAddress:
        return {QKeySequence(Qt::CTRL | Qt::Key_U)};
    }
    // A value that no case names gets no keys, so KeyText returns an empty string and Matches
    // returns false for it.
    return {};
}

QString KeyText(Shortcut shortcut) {
    QStringList texts;
    for (const QKeySequence& keys : KeysOf(shortcut))
        texts << keys.toString(QKeySequence::PortableText);
    // Several sequences are joined by a comma, so OpenGroupMenu reads as "Shift+F10, Menu".
    return texts.join(QStringLiteral(", "));
}

bool Matches(const QKeyEvent* event, Shortcut shortcut) {
    // The keypad's Enter arrives with the keypad modifier; it is the same key to the user.
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // The key code and the remaining modifiers form one sequence. For example, keypad Enter with
    // KeypadModifier becomes Key_Enter with no modifier, which equals the second entry of
    // OpenNode.
    const QKeySequence pressed(event->key() | modifiers);
    for (const QKeySequence& keys : KeysOf(shortcut))
        if (keys == pressed)
            return true;
    return false;
}

} // namespace tessel
