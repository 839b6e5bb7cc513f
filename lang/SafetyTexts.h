#pragma once

#include <QString>

namespace lang {

// Texts of the clipboard, screen-lock and unlock rules, the password generator, the show/hide
// switch and the keyboard hints: texts that the numbered string table does not hold, in the
// same six languages and block order.
enum class SafetyText {
    GeneratorTitle,
    GeneratorButtonTip,
    Characters,
    PassPhrase,
    Length,
    Words,
    Separator,
    Lower,
    Upper,
    Digits,
    Symbols,
    AvoidLookAlike,
    Strength, // %1: whole bits
    Generate,
    Use,
    NoGroupChosen,
    WordListUnreadable, // %1: the reason
    Show,
    Hide,
    DeleteTip,
    SearchTip,
    ClipboardClearAfter,
    ClipboardSecondsHint,
    LogOffWithScreen,
    UnlockWait, // %1: seconds
};

// The text in the current LanguageBase's language.
QString Text(SafetyText text);

// The text in language block `block` (0 English ... 5 traditional Chinese).
QString Text(SafetyText text, int block);

// A tooltip that names its keyboard shortcut: "Save (Ctrl+S)".
QString WithShortcut(const QString& tip, const QString& keys);

} // namespace lang
