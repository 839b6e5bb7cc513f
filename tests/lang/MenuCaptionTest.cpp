/*
 * Checks MenuCaption, which maps a menu entry's object name and a block base to its caption
 * without touching any widget. Known program names give the raw string-table text at base plus a
 * fixed number, with line ends kept. The six language items give fixed captions in every block.
 * The library table knows only the five group entries. Unknown names give "-", while a known name
 * whose block has no text gives an empty string.
 */
#include "lang/LocaliseForm.h"
#include "tests/common/TestApplication.h"

#include <gtest/gtest.h>

using lang::MenuCaption;
using lang::Table;

// Pairs each program menu name with the offset its text has in every block.
TEST(MenuCaption, ProgramMenuNamesGiveTheirTexts) {
    const struct {
        const char* name;
        int number;
    } entries[] = {
        {"mnuTrayRestore", 101},  {"mnuTrayMove", 102},     {"mnuTraySize", 103},
        {"mnuTrayMinimize", 104}, {"mnuTrayMaximize", 105}, {"mnuTrayClose", 106},
        {"mnureng", 111},         {"mnudelg", 112},         {"mnunewrg", 113},
        {"mnuchgrg", 114},        {"mnunewg", 115},         {"mnuadditem", 116},
        {"mnufav", 117},          {"mnurefresh", 118},      {"mnuabout", 121},
        {"mnuset", 122},          {"mnuout", 123},          {"mnuoutdata", 124},
        {"mnuindata", 125},       {"mnuhelp", 127},         {"mnuweb", 128},
        {"mnuemail", 129},
    };
    for (const auto& entry : entries) {
        for (qint16 base = 0; base <= 500; base += 100) {
            const QString caption = MenuCaption(QLatin1String(entry.name), base);
            // value() throws std::bad_optional_access if the table has no text, so a gap in a
            // block shows up as an error rather than a silent match.
            EXPECT_EQ(caption, lang::LoadString(Table::Program, base + entry.number).value())
                << entry.name << " in block " << base;
            EXPECT_NE(caption, QStringLiteral("-"));
        }
    }
    EXPECT_EQ(MenuCaption(QStringLiteral("mnuTrayRestore"), 0), QStringLiteral("Restore"));
    EXPECT_EQ(MenuCaption(QStringLiteral("mnuset"), 200),
              QString::fromUtf16(u"Établissement de système"));
    // MenuCaption keeps the stored CR LF; only the display step removes it.
    EXPECT_EQ(MenuCaption(QStringLiteral("mnuTrayMaximize"), 300),
              QString::fromUtf16(u"Höchste Steigerung\r\n"));
}

TEST(MenuCaption, LanguageItemsKeepTheirFixedCaptionsInEveryBlock) {
    const struct {
        const char* name;
        const char16_t* caption;
    } items[] = {
        {"mnuen", u"English(default)"}, {"mnucn", u"Chinese(simplified) 中文简体"},
        {"mnufr", u"France"},           {"mnuge", u"German Deutsch"},
        {"mnujp", u"Jepanese"},         {"mnucc", u"Chinese 中文Big5"},
    };
    // These captions are the same in every block from 0 to 500, unlike the numbered texts.
    for (const auto& item : items) {
        for (qint16 base = 0; base <= 500; base += 100) {
            EXPECT_EQ(MenuCaption(QLatin1String(item.name), base),
                      QString::fromUtf16(item.caption));
        }
    }
}

TEST(MenuCaption, UnknownNamesBecomeSeparators) {
    // Matching is exact and case-sensitive. "MNUSET" and "mnuset " (with a trailing space) fail,
    // and "mnuTraySep" and "mnulang" are not table names, so each gives "-" in both tables.
    for (const char* name : {"mnuTraySep", "mnuTray", "mnugroup", "mnumenu", "mnulang", "",
                             "MNUSET", "mnuset ", "mnu"}) {
        EXPECT_EQ(MenuCaption(QLatin1String(name), 0), QStringLiteral("-")) << name;
        EXPECT_EQ(MenuCaption(QLatin1String(name), 0, Table::Library), QStringLiteral("-")) << name;
    }
}

TEST(MenuCaption, LibraryKnowsOnlyTheGroupMenu) {
    const struct {
        const char* name;
        int number;
    } entries[] = {
        {"mnureng", 111}, {"mnudelg", 112}, {"mnunewrg", 113}, {"mnuchgrg", 114}, {"mnunewg", 115}};
    // The library's group entries use the same offsets as the program's, but read the library
    // table.
    for (const auto& entry : entries) {
        for (qint16 base = 0; base <= 500; base += 100) {
            EXPECT_EQ(MenuCaption(QLatin1String(entry.name), base, Table::Library),
                      lang::LoadString(Table::Library, base + entry.number).value());
        }
    }
    EXPECT_EQ(MenuCaption(QStringLiteral("mnureng"), 300, Table::Library),
              QString::fromUtf16(u"Ändert den Namen die Gruppe\r\n"));
    // Program-only entries and language items are unknown to the library table and give "-" there.
    for (const char* name :
         {"mnuadditem", "mnufav", "mnuTrayRestore", "mnuset", "mnuen", "mnucc"}) {
        EXPECT_EQ(MenuCaption(QLatin1String(name), 0, Table::Library), QStringLiteral("-")) << name;
    }
}

TEST(MenuCaption, BlockWithoutTheTextGivesNoCaption) {
    // Block 600 has no text for mnuset, so the result is an empty QString, unlike the "-" of an
    // unknown name.
    EXPECT_EQ(MenuCaption(QStringLiteral("mnuset"), 600), QString());
    // 32700 + 122 = 32822 is past the qint16 maximum of 32767, and this also gives an empty
    // string.
    EXPECT_EQ(MenuCaption(QStringLiteral("mnuset"), 32700), QString());
    // A negative base gives no library text either: -100 + 115 = 15 falls below the table's first
    // id, 101.
    EXPECT_EQ(MenuCaption(QStringLiteral("mnunewg"), -100, Table::Library), QString());
}
