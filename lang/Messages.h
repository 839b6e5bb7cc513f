#pragma once

#include "vault/VaultError.h"

#include <QString>
#include <QtGlobal>

namespace lang {

// Texts the program shows beyond its numbered string table: the questions, notes and failure
// messages it has grown since, each in the six languages.
//
// To add one: give it a name below, in its topic's section (or a new section), and one row
// with the same name in MessageTexts.cpp holding the six texts in block order (English,
// simplified Chinese, French, German, Japanese, traditional Chinese). Placeholders %1, %2 ...
// must appear in all six texts; the test of this table fails on a missing row or a
// placeholder lost in a translation. Call Message(Msg::Name).arg(...) to show it.
enum class Msg {
    // Start-up.
    VaultWithoutSettings, // %1 vault path
    VaultUnusable,        // %1 vault path, %2 reason
    VaultNotCreated,      // %1 vault path, %2 the system's reason

    // The vault file under the running program.
    VaultReplaced, // %1 vault path
    VaultVanished, // %1 vault path

    // Files the program writes.
    LinkRefused, // %1 the link's path

    // Group tree.
    DeleteGroupWithSubgroups, // %1 group name

    // Backup and restore.
    BackupOverVault,
    BackupWritten,         // %1 backup file, %2 vault file
    BackupNotWritten,      // %1 backup file, %2 status
    BackupVaultUnreadable, // %1 backup file
    BackupDiskFull,        // %1 backup file
    RestoreReplacesVault,  // %1 vault file, %2 backup file
    RestoreDone,           // %1 vault file, %2 backup file
    RestoreKeptReplaced,   // %1 file that keeps the replaced vault
    RestoreNotABackup,     // %1 backup file
    RestoreFailed,         // %1 backup file, %2 status
    RestoreNotAVault,      // %1 backup file, %2 what is wrong with what it holds
    RestoreNoSpace,        // %1 backup file, %2 bytes needed, %3 bytes free
    RestoreDiskFull,       // %1 backup file

    // Export to a text file.
    ExportVaultUnreadable, // %1 reason
    ExportNotWritten,      // %1 file, %2 reason

    // Settings.
    AutostartNotChanged,
    InvalidSeconds,

    // Favourites and bookmarks import.
    BookmarksMenuFolder, // Firefox's top folders, which the browser names only when showing them
    BookmarksToolbarFolder,
    BookmarksOtherFolder,
    BookmarksMobileFolder,
    BookmarksOpenFile, // the button and the dialog title for picking an exported file
    BookmarksFileFilter,
    BookmarksUnreadable, // %1 file, %2 reason
    BookmarksDamaged,    // %1 file
    BookmarksTooLarge,   // %1 file, %2 limit in MiB
    BookmarksEmpty,      // %1 file
    ImportSkipped,       // %1 number of entries left out

    // Clipboard, screen lock and unlock wait; the password generator; the show/hide switch and
    // tool tips.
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

    Count // not a message: the number of names above
};

// The message in the language of `languageBase` (0, 100, ... 500); English for any other base.
QString Message(Msg message, qint16 languageBase);
// The message in the current language.
QString Message(Msg message);

// A failure of the vault in the current language: the failures the vault names are worded
// from this table, any other shows the vault's own description.
QString FailureText(const vault::VaultError& error);

// A tool tip that names its keyboard shortcut: "Save (Ctrl+S)".
QString WithShortcut(const QString& tip, const QString& keys);

} // namespace lang
