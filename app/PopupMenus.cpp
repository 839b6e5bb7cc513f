#include "PopupMenus.h"

#include "StringTable.h"

#include <QAction>
#include <QMenu>

#include <initializer_list>

namespace tessel {

namespace {

// An entry's name and its text number; 0 marks a separator.
struct MenuEntry {
    const char* name;
    int textNumber;
};

QMenu* buildMenu(QWidget* owner, const char* name, const char* caption,
                 std::initializer_list<MenuEntry> entries) {
    auto* menu = new QMenu(owner);
    menu->setObjectName(QLatin1String(name));
    menu->setTitle(QLatin1String(caption));
    for (const MenuEntry& e : entries) {
        auto* action = new QAction(menu);
        action->setObjectName(QLatin1String(e.name));
        // A separator with a text would be drawn as a section heading.
        if (e.textNumber == 0)
            action->setSeparator(true);
        else
            action->setText(QString::number(e.textNumber));
        menu->addAction(action);
    }
    return menu;
}

} // namespace

QMenu* BuildTrayMenu(QWidget* owner) {
    return buildMenu(owner, "mnuTray", "Popup",
                     {{"mnuTrayRestore", 101},
                      {"mnuTrayMove", 102},
                      {"mnuTraySize", 103},
                      {"mnuTrayMinimize", 104},
                      {"mnuTrayMaximize", 105},
                      {"mnuTraySep", 0},
                      {"mnuTrayClose", 106}});
}

QMenu* BuildGroupMenu(QWidget* owner) {
    return buildMenu(owner, "mnugroup", "Group",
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
                      {"mnurefresh", 118}});
}

QMenu* BuildMainMenu(QWidget* owner) {
    return buildMenu(owner, "mnumenu", "Menu",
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
                      {"mnuemail", 129}});
}

QMenu* BuildLanguageMenu(QWidget* owner) {
    auto* menu = new QMenu(owner);
    menu->setObjectName(QStringLiteral("mnulang"));
    menu->setTitle(QStringLiteral("language"));
    // The languages' own names, the same in every language.
    for (const lang::LanguageInfo& language : lang::Languages()) {
        auto* action = new QAction(menu);
        action->setObjectName(language.menuName);
        action->setText(language.caption);
        action->setCheckable(true);
        menu->addAction(action);
    }
    return menu;
}

QAction* MenuAction(const QWidget* owner, const QString& name) {
    return owner->findChild<QAction*>(name);
}

QString LanguageMenuName(qint32 base) {
    for (const lang::LanguageInfo& language : lang::Languages())
        if (language.base == base)
            return language.menuName;
    return {};
}

void CheckLanguageItem(QMenu* languageMenu, qint32 base) {
    const QString chosen = LanguageMenuName(base);
    for (const lang::LanguageInfo& language : lang::Languages())
        if (QAction* a = MenuAction(languageMenu, language.menuName))
            a->setChecked(false);
    if (!chosen.isEmpty())
        if (QAction* a = MenuAction(languageMenu, chosen))
            a->setChecked(true);
}

} // namespace tessel
