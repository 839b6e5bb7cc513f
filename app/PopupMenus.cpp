/*
 * Creates the main window's menus. The three table-driven pop-ups are widgets::PopupMenu objects
 * fed with their lang tables. The language menu is built here from lang::Languages, and its
 * entries are found again by the language offset kept in each action's data.
 */
#include "app/PopupMenus.h"

#include "lang/StringTable.h"

#include <QAction>
#include <QMenu>

namespace tessel {

TrayMenu BuildTrayMenu(QWidget* owner) {
    return TrayMenu(owner, lang::kTrayMenu);
}

GroupMenu BuildGroupMenu(QWidget* owner) {
    return GroupMenu(owner, lang::kGroupMenu);
}

MainMenu BuildMainMenu(QWidget* owner) {
    return MainMenu(owner, lang::kMainMenu);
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
        // The offset is stored as an int, and CheckLanguageItem reads it back with toInt to
        // compare it with a base.
        action->setData(int(language.base));
        action->setCheckable(true);
        menu->addAction(action);
    }
    return menu;
}

QString LanguageMenuName(qint32 base) {
    for (const lang::LanguageInfo& language : lang::Languages())
        if (language.base == base)
            return language.menuName;
    return {};
}

void CheckLanguageItem(QMenu* languageMenu, qint32 base) {
    const QList<QAction*> entries = languageMenu->actions();
    // Clearing every entry first means no earlier check lingers; a base that matches no entry
    // leaves them all unchecked.
    for (QAction* a : entries)
        a->setChecked(false);
    for (QAction* a : entries)
        if (a->data().toInt() == base)
            a->setChecked(true);
}

} // namespace tessel
