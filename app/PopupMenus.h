#pragma once

#include <QString>
#include <QtGlobal>

class QAction;
class QMenu;
class QWidget;

namespace tessel {

// The main window's four pop-up menus. Each root is a QMenu child of the owner, named after the
// menu and titled with its design caption; each entry is a QAction named after the entry and
// carrying its text number as design caption until the window is localised. Separators are
// named actions too, so that localisation can walk every entry by name.
QMenu* BuildTrayMenu(QWidget* owner);     // mnuTray ("Popup")
QMenu* BuildGroupMenu(QWidget* owner);    // mnugroup ("Group")
QMenu* BuildMainMenu(QWidget* owner);     // mnumenu ("Menu")
QMenu* BuildLanguageMenu(QWidget* owner); // mnulang ("language")

// The entry of that name anywhere below owner, or null.
QAction* MenuAction(const QWidget* owner, const QString& name);

// The language entry for a stored language offset, or an empty text for any other value.
QString LanguageMenuName(qint32 base);

// Unchecks every language entry in menu order, then checks the one for base (none when base
// is not one of the six offsets).
void CheckLanguageItem(QMenu* languageMenu, qint32 base);

} // namespace tessel
