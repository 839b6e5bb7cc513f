#include "PopupMenus.h"
#include "FrameTestApp.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <gtest/gtest.h>

using namespace tessel;

namespace {

// name, design caption ("-" for a separator)
using Entries = std::vector<std::pair<QString, QString>>;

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

class PopupMenus : public FrameWidgetTest {
protected:
    QWidget owner;
};

} // namespace

TEST_F(PopupMenus, RootsCarryTheirNamesAndDesignCaptionsAndBelongToTheOwner) {
    struct Root {
        QMenu* (*build)(QWidget*);
        const char* name;
        const char* caption;
    };
    for (const Root& r :
         {Root{BuildTrayMenu, "mnuTray", "Popup"}, Root{BuildGroupMenu, "mnugroup", "Group"},
          Root{BuildMainMenu, "mnumenu", "Menu"}, Root{BuildLanguageMenu, "mnulang", "language"}}) {
        QMenu* m = r.build(&owner);
        EXPECT_EQ(m->objectName(), QLatin1String(r.name));
        EXPECT_EQ(m->title(), QLatin1String(r.caption));
        EXPECT_EQ(m->parent(), &owner);
        EXPECT_FALSE(m->isVisible());
        EXPECT_EQ(owner.findChild<QMenu*>(QLatin1String(r.name)), m);
    }
}

TEST_F(PopupMenus, EntriesComeInOrderWithTheirNamesAndTextNumbers) {
    EXPECT_EQ(entriesOf(BuildTrayMenu(&owner)), entries({{"mnuTrayRestore", "101"},
                                                         {"mnuTrayMove", "102"},
                                                         {"mnuTraySize", "103"},
                                                         {"mnuTrayMinimize", "104"},
                                                         {"mnuTrayMaximize", "105"},
                                                         {"mnuTraySep", "-"},
                                                         {"mnuTrayClose", "106"}}));
    EXPECT_EQ(entriesOf(BuildGroupMenu(&owner)), entries({{"mnureng", "111"},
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
    EXPECT_EQ(entriesOf(BuildMainMenu(&owner)), entries({{"mnuabout", "121"},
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

TEST_F(PopupMenus, OnlySeparatorsAreSeparatorsAndEveryEntryIsFoundByName) {
    BuildTrayMenu(&owner);
    BuildGroupMenu(&owner);
    BuildMainMenu(&owner);
    for (const char* sep : {"mnuTraySep", "mungstep", "mungstep9", "mungstep2", "mungstep4",
                            "mungstep10", "mungstep8", "mungstep3", "mungstep5", "mungstep7"}) {
        QAction* a = MenuAction(&owner, QLatin1String(sep));
        ASSERT_NE(a, nullptr) << sep;
        EXPECT_TRUE(a->isSeparator()) << sep;
    }
    for (const char* item : {"mnuTrayClose", "mnurefresh", "mnuemail", "mnuabout"}) {
        QAction* a = MenuAction(&owner, QLatin1String(item));
        ASSERT_NE(a, nullptr) << item;
        EXPECT_FALSE(a->isSeparator()) << item;
        EXPECT_TRUE(a->isEnabled()) << item;
    }
    EXPECT_EQ(MenuAction(&owner, QStringLiteral("mnuNothing")), nullptr);
}

TEST_F(PopupMenus, LanguageEntriesAreSixCheckableItemsInListOrder) {
    QMenu* m = BuildLanguageMenu(&owner);
    const QStringList expected = {QStringLiteral("mnuen"), QStringLiteral("mnucn"),
                                  QStringLiteral("mnufr"), QStringLiteral("mnuge"),
                                  QStringLiteral("mnujp"), QStringLiteral("mnucc")};
    QStringList names;
    for (const QAction* a : m->actions()) {
        names << a->objectName();
        EXPECT_TRUE(a->isCheckable()) << a->objectName().toStdString();
        EXPECT_FALSE(a->isChecked()) << a->objectName().toStdString();
        EXPECT_FALSE(a->isSeparator());
    }
    EXPECT_EQ(names, expected);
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
    for (const Case& c :
         {Case{300, {QStringLiteral("mnuge")}}, Case{0, {QStringLiteral("mnuen")}},
          Case{500, {QStringLiteral("mnucc")}}, Case{100, {QStringLiteral("mnucn")}}, Case{50, {}},
          Case{-100, {}}, Case{600, {}}}) {
        CheckLanguageItem(m, c.base);
        EXPECT_EQ(checked(), c.checked) << c.base;
    }
    EXPECT_EQ(LanguageMenuName(400), QStringLiteral("mnujp"));
    EXPECT_EQ(LanguageMenuName(200), QStringLiteral("mnufr"));
    EXPECT_EQ(LanguageMenuName(250), QString());
}
