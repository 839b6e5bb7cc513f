#pragma once

#include <QString>

namespace tessel {

// The import's own texts beyond the string tables, in the six languages of the tables.
enum class BookmarkText {
    MenuFolder, // Firefox's top folders, which the browser names only when it shows them
    ToolbarFolder,
    OtherFolder,
    MobileFolder,
    OpenFile, // the button and the dialog title for picking an exported bookmarks file
    FileFilter,
    Unreadable, // %1 the file, %2 the system's reason
    Damaged,    // %1 the file
    TooLarge,   // %1 the file, %2 the limit in MiB
    Empty,      // %1 the file
    Skipped,    // %1 the number of entries left out
};

// The text in the current language (lang::LanguageBase).
QString BookmarkTextOf(BookmarkText text);

} // namespace tessel
