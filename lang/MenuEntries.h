#pragma once

#include <array>
#include <cstddef>
#include <span>

namespace lang {

// The pop-up menus of both deliverables: one table per menu, its entries in order, each with
// its name and text number (0 marks a separator). The menus are built from these tables and
// MenuCaption finds captions in them, so an entry is named and numbered in one place only. Each
// menu's entries are also an enumeration in the same order, by which code reaches an action:
// an entry renamed or removed there no longer compiles where it is used.

struct MenuEntry {
    const char* name;
    int textNumber;
};

struct MenuTable {
    const char* name;  // the menu's own name
    const char* title; // its design caption
    std::span<const MenuEntry> entries;
};

enum class TrayEntry { Restore, Move, Size, Minimize, Maximize, Separator, Close, Count };
inline constexpr std::array<MenuEntry, std::size_t(TrayEntry::Count)> kTrayEntries{
    {{"mnuTrayRestore", 101},
     {"mnuTrayMove", 102},
     {"mnuTraySize", 103},
     {"mnuTrayMinimize", 104},
     {"mnuTrayMaximize", 105},
     {"mnuTraySep", 0},
     {"mnuTrayClose", 106}}};

enum class GroupEntry {
    Rename,
    Delete,
    Separator1,
    NewRoot,
    ToRoot,
    Separator2,
    New,
    Separator3,
    AddItem,
    Separator4,
    Import,
    Separator5,
    Refresh,
    Count
};
inline constexpr std::array<MenuEntry, std::size_t(GroupEntry::Count)> kGroupEntries{
    {{"mnureng", 111},
     {"mnudelg", 112},
     {"mungstep", 0},
     {"mnunewrg", 113},
     {"mnuchgrg", 114},
     {"mungstep9", 0},
     {"mnunewg", 115},
     {"mungstep2", 0},
     {"mnuadditem", 116},
     {"mungstep4", 0},
     {"mnufav", 117},
     {"mungstep10", 0},
     {"mnurefresh", 118}}};

enum class MainEntry {
    About,
    Separator1,
    Settings,
    Separator2,
    Export,
    Separator3,
    Backup,
    Restore,
    Separator4,
    Help,
    Web,
    Email,
    Count
};
inline constexpr std::array<MenuEntry, std::size_t(MainEntry::Count)> kMainEntries{
    {{"mnuabout", 121},
     {"mungstep8", 0},
     {"mnuset", 122},
     {"mungstep3", 0},
     {"mnuout", 123},
     {"mungstep5", 0},
     {"mnuoutdata", 124},
     {"mnuindata", 125},
     {"mungstep7", 0},
     {"mnuhelp", 127},
     {"mnuweb", 128},
     {"mnuemail", 129}}};

inline constexpr MenuTable kTrayMenu{"mnuTray", "Popup", kTrayEntries};
inline constexpr MenuTable kGroupMenu{"mnugroup", "Group", kGroupEntries};
inline constexpr MenuTable kMainMenu{"mnumenu", "Menu", kMainEntries};
// The library's group menu: the program's, up to and with its New entry; the library reaches
// its entries by GroupEntry too.
inline constexpr MenuTable kLibraryGroupMenu{
    "mnugroup", "Group",
    std::span<const MenuEntry>(kGroupEntries).first(std::size_t(GroupEntry::New) + 1)};

} // namespace lang
