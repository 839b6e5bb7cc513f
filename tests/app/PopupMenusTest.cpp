/*
 * Checks the four menus the program builds on an owner widget: their object names and design
 * titles, and the order and names of their entries. Before localisation, each entry's caption is
 * its text number. Every menu becomes a child of the owner, so MenuAction finds any entry by
 * object name across all of them. The tests also check that the language check mark follows a base
 * in steps of 100, and that LocaliseForm recaptions entries while titles and separators stay.
 * Finally, indexing the returned menu objects by enum reaches the matching actions.
 */
#include "app/PopupMenus.h"
#include "lang/DisplayText.h"
#include "lang/LocaliseForm.h"
#include "lang/StringTable.h"
#include "tests/app/FrameTestApp.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <gtest/gtest.h>

using namespace tessel;

namespace {

// name, design caption ("-" for a separator)
using Entries = std::vector<std::pair<QString, QString>>;

// Lists each action as its object name and caption, with "-" for a separator, so menu layouts
// compare as plain pairs.
Entries entriesOf(const QMenu* menu) {
    Entries out;
    for (const QAction* a : menu->actions())
        out.emplace_back(a->objectName(), a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

Entries entries(std::initializer_list<std::pair<const char*, const char*>> list) {
    Entries out;
    for (const auto& [n, c] : list)
        out.emplace_back(QLatin1String(n), QLatin1String(c));
    return out;
}

// Each test gets a fresh owner widget, so menus built in one test cannot be found in another.
class PopupMenus : public FrameWidgetTest {
protected:
    QWidget owner;
};

} // namespace

TEST_F(PopupMenus, RootsCarryTheirNamesAndDesignCaptionsAndBelongToTheOwner) {
    struct Root {
        // A builder that takes the owner and returns the root menu. The three builders that return
        // a wrapper are adapted with a lambda that takes menu(), while BuildLanguageMenu already
        // returns a QMenu.
        QMenu* (*build)(QWidget*);
        const char* name;
        const char* caption;
    };
    for (const Root& r :
         {Root{[](QWidget* o) { return BuildTrayMenu(o).menu(); }, "mnuTray", "Popup"},
          Root{[](QWidget* o) { return BuildGroupMenu(o).menu(); }, "mnugroup", "Group"},
          Root{[](QWidget* o) { return BuildMainMenu(o).menu(); }, "mnumenu", "Menu"},
          Root{BuildLanguageMenu, "mnulang", "language"}}) {
        QMenu* m = r.build(&owner);
        EXPECT_EQ(m->objectName(), QLatin1String(r.name));
        EXPECT_EQ(m->title(), QLatin1String(r.caption));
        EXPECT_EQ(m->parent(), &owner);
        EXPECT_FALSE(m->isVisible());
        // The root can be found among the owner's children by its name.
        EXPECT_EQ(owner.findChild<QMenu*>(QLatin1String(r.name)), m);
    }
}

TEST_F(PopupMenus, EntriesComeInOrderWithTheirNamesAndTextNumbers) {
    // Before localisation, captions are program text numbers: 101 to 106 for the tray, 111 to 118
    // for the group menu, and 121 to 129 without 126 for the main menu.
    EXPECT_EQ(entriesOf(BuildTrayMenu(&owner).menu()), entries({{"mnuTrayRestore", "101"},
                                                                {"mnuTrayMove", "102"},
                                                                {"mnuTraySize", "103"},
                                                                {"mnuTrayMinimize", "104"},
                                                                {"mnuTrayMaximize", "105"},
                                                                {"mnuTraySep", "-"},
                                                                {"mnuTrayClose", "106"}}));
    EXPECT_EQ(entriesOf(BuildGroupMenu(&owner).menu()), entries({{"mnureng", "111"},
                                                                 {"mnudelg", "112"},
                                                                 {"mungstep", "-"},
                                                                 {"mnunewrg", "113"},
                                                                 {"mnuchgrg", "114"},
                                                                 {"mungstep9", "-"},
                                                                 {"mnunewg", "115"},
                                                                 {"mungstep2", "-"},
                                                                 {"mnuadditem", "116"},
                                                                 {"mungstep4", "-"},
                                                                 {"mnufav", "117"},
                                                                 {"mungstep10", "-"},
                                                                 {"mnurefresh", "118"}}));
    EXPECT_EQ(entriesOf(BuildMainMenu(&owner).menu()), entries({{"mnuabout", "121"},
                                                                {"mungstep8", "-"},
                                                                {"mnuset", "122"},
                                                                {"mungstep3", "-"},
                                                                {"mnuout", "123"},
                                                                {"mungstep5", "-"},
                                                                {"mnuoutdata", "124"},
                                                                {"mnuindata", "125"},
                                                                {"mungstep7", "-"},
                                                                {"mnuhelp", "127"},
                                                                {"mnuweb", "128"},
                                                                {"mnuemail", "129"}}));
}

// All three menus share one owner. Every separator name must resolve to a separator with empty
// text, each listed entry to an enabled item, and an unknown name to null.
TEST_F(PopupMenus, OnlySeparatorsAreSeparatorsAndEveryEntryIsFoundByName) {
    BuildTrayMenu(&owner);
    BuildGroupMenu(&owner);
    BuildMainMenu(&owner);
    for (const char* sep : {"mnuTraySep", "mungstep", "mungstep9", "mungstep2", "mungstep4",
                            "mungstep10", "mungstep8", "mungstep3", "mungstep5", "mungstep7"}) {
        QAction* a = MenuAction(&owner, QLatin1String(sep));
        ASSERT_NE(a, nullptr) << sep;
        EXPECT_TRUE(a->isSeparator()) << sep;
        EXPECT_TRUE(a->text().isEmpty()) << sep << ": a separator's text shows as a heading";
    }
    for (const char* item : {"mnuTrayClose", "mnurefresh", "mnuemail", "mnuabout"}) {
        QAction* a = MenuAction(&owner, QLatin1String(item));
        ASSERT_NE(a, nullptr) << item;
        EXPECT_FALSE(a->isSeparator()) << item;
        EXPECT_TRUE(a->isEnabled()) << item;
    }
    EXPECT_EQ(MenuAction(&owner, QStringLiteral("mnuNothing")), nullptr);
}

// The language menu holds six checkable items and no separator, all unchecked until
// CheckLanguageItem runs. Their captions are fixed text, not text numbers.
TEST_F(PopupMenus, LanguageEntriesAreSixCheckableItemsInListOrder) {
    QMenu* m = BuildLanguageMenu(&owner);
    const QStringList expected = {QStringLiteral("mnuen"), QStringLiteral("mnucn"),
                                  QStringLiteral("mnufr"), QStringLiteral("mnuge"),
                                  QStringLiteral("mnujp"), QStringLiteral("mnucc")};
    QStringList names;
    QStringList captions;
    for (const QAction* a : m->actions()) {
        captions << a->text();
        names << a->objectName();
        EXPECT_TRUE(a->isCheckable()) << a->objectName().toStdString();
        EXPECT_FALSE(a->isChecked()) << a->objectName().toStdString();
        EXPECT_FALSE(a->isSeparator());
    }
    EXPECT_EQ(names, expected);
    EXPECT_EQ(captions.first(), QStringLiteral("English(default)"));
    EXPECT_EQ(captions.at(3), QStringLiteral("German Deutsch"));
}

TEST_F(PopupMenus, CheckLanguageItemChecksOnlyTheStoredLanguage) {
    QMenu* m = BuildLanguageMenu(&owner);
    const auto checked = [&] {
        QStringList out;
        for (const QAction* a : m->actions())
            if (a->isChecked())
                out << a->objectName();
        return out;
    };
    struct Case {
        qint32 base;
        QStringList checked;
    };
    // A base checks the entry at base / 100 in list order, so 300 gives the fourth, mnuge. Each
    // call clears the previous mark, and bases off the hundreds from 0 to 500, such as 50, -100
    // and 600, leave every entry unchecked.
    for (const Case& c :
         {Case{300, {QStringLiteral("mnuge")}}, Case{0, {QStringLiteral("mnuen")}},
          Case{500, {QStringLiteral("mnucc")}}, Case{100, {QStringLiteral("mnucn")}}, Case{50, {}},
          Case{-100, {}}, Case{600, {}}}) {
        CheckLanguageItem(m, c.base);
        EXPECT_EQ(checked(), c.checked) << c.base;
    }
    // LanguageMenuName maps a base to an entry name in the same way, and gives an empty string for
    // 250.
    EXPECT_EQ(LanguageMenuName(400), QStringLiteral("mnujp"));
    EXPECT_EQ(LanguageMenuName(200), QStringLiteral("mnufr"));
    EXPECT_EQ(LanguageMenuName(250), QString());
}

TEST_F(PopupMenus, LocalisingTheOwnerGivesEveryEntryItsCaptionAndKeepsSeparators) {
    QMenu* tray = BuildTrayMenu(&owner).menu();
    QMenu* group = BuildGroupMenu(&owner).menu();
    QMenu* mainMenu = BuildMainMenu(&owner).menu();
    QMenu* languages = BuildLanguageMenu(&owner);
    struct Case {
        qint16 base;
        const char* restore;
        const char* website;
    };
    // Localises to 0, then to 100, then back to 0, so switching back must restore the first
    // captions instead of keeping the last ones.
    for (const Case& c : {Case{0, "Restore", "Website"}, Case{100, "恢复  ", "网站  "},
                          Case{0, "Restore", "Website"}}) {
        lang::LocaliseForm(&owner, c.base);
        EXPECT_EQ(MenuAction(&owner, QStringLiteral("mnuTrayRestore"))->text(),
                  QString::fromUtf8(c.restore));
        EXPECT_EQ(MenuAction(&owner, QStringLiteral("mnuweb"))->text(),
                  QString::fromUtf8(c.website));
        // Entries without a literal here are compared with the program string at base + their text
        // number, passed through DisplayText.
        EXPECT_EQ(MenuAction(&owner, QStringLiteral("mnuTrayClose"))->text(),
                  lang::DisplayText(*lang::LoadString(lang::Table::Program, c.base + 106)));
        EXPECT_EQ(MenuAction(&owner, QStringLiteral("mnurefresh"))->text(),
                  lang::DisplayText(*lang::LoadString(lang::Table::Program, c.base + 118)));
        // A language entry keeps the same caption whichever language is active.
        EXPECT_EQ(MenuAction(&owner, QStringLiteral("mnucn"))->text(),
                  QStringLiteral("Chinese(simplified) 中文简体"));
        // Roots keep their design titles, separators stay separators.
        EXPECT_EQ(tray->title(), QStringLiteral("Popup"));
        EXPECT_EQ(group->title(), QStringLiteral("Group"));
        EXPECT_EQ(mainMenu->title(), QStringLiteral("Menu"));
        EXPECT_EQ(languages->title(), QStringLiteral("language"));
        EXPECT_TRUE(MenuAction(&owner, QStringLiteral("mungstep7"))->isSeparator());
        // Localising neither adds nor removes tray entries: there are still seven, the separator
        // included.
        EXPECT_EQ(tray->actions().size(), 7);
    }
}

// Indexing a built menu with its entry enum returns the action with the matching name. For
// example, GroupEntry::ToRoot is mnuchgrg and MainEntry::Restore is mnuindata.
TEST_F(PopupMenus, EntriesAreReachedByTheirEnumeration) {
    const TrayMenu tray = BuildTrayMenu(&owner);
    const GroupMenu group = BuildGroupMenu(&owner);
    const MainMenu mainMenu = BuildMainMenu(&owner);
    const std::pair<QAction*, const char*> cases[] = {
        {tray[lang::TrayEntry::Restore], "mnuTrayRestore"},
        {tray[lang::TrayEntry::Close], "mnuTrayClose"},
        {group[lang::GroupEntry::Rename], "mnureng"},
        {group[lang::GroupEntry::ToRoot], "mnuchgrg"},
        {group[lang::GroupEntry::Import], "mnufav"},
        {group[lang::GroupEntry::Refresh], "mnurefresh"},
        {mainMenu[lang::MainEntry::Settings], "mnuset"},
        {mainMenu[lang::MainEntry::Restore], "mnuindata"},
        {mainMenu[lang::MainEntry::Email], "mnuemail"},
    };
    for (const auto& [action, name] : cases)
        EXPECT_EQ(action->objectName(), QLatin1String(name));
}
