#pragma once

#include "lang/MenuEntries.h"
#include "widgets/PopupMenu.h"

#include <QString>
#include <QtGlobal>

class QAction;
class QMenu;
class QWidget;

namespace tessel {

// The main window's four pop-up menus. Each root is a QMenu child of the owner, named after the
// menu and titled with its design caption; each entry is a QAction named after the entry and
// carrying its text number as design caption until the window is localised. The entries come
// from the menu tables of lang/MenuEntries.h and are reached by their enumeration.
using TrayMenu = widgets::PopupMenu<lang::TrayEntry>;
using GroupMenu = widgets::PopupMenu<lang::GroupEntry>;
using MainMenu = widgets::PopupMenu<lang::MainEntry>;

TrayMenu BuildTrayMenu(QWidget* owner);   // mnuTray ("Popup")
GroupMenu BuildGroupMenu(QWidget* owner); // mnugroup ("Group")
MainMenu BuildMainMenu(QWidget* owner);   // mnumenu ("Menu")
// mnulang ("language"): one checkable entry per language, in list order, holding its language
// offset as the action's data.
QMenu* BuildLanguageMenu(QWidget* owner);

// The language entry's name for a stored language offset, or an empty text for any other value.
QString LanguageMenuName(qint32 base);

// Unchecks every language entry in menu order, then checks the one for base (none when base
// is not one of the six offsets).
void CheckLanguageItem(QMenu* languageMenu, qint32 base);

} // namespace tessel
