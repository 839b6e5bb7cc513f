#pragma once

#include "lang/StringTable.h"

#include <QString>

class QWidget;

namespace lang {

// Replaces the text numbers that a loaded form carries with the texts of block `languageBase`:
// - QLabel, QCheckBox, QRadioButton, QPushButton, QGroupBox: the caption becomes the text
//   whose number is the whole of the "tag" property;
// - menu entries (QActions with an objectName in the QMenus that are children of the form, so
//   a tray menu must be parented to the form too): MenuCaption of the name; a "-" caption turns the
//   entry into a separator; sub-menu entries keep their titles;
// - QTabBar: tab i gets the text numbered by tabData(i) and the tip numbered by tabToolTip(i);
// - QToolBar: each action's tool tip is a number;
// - QTreeWidget: header column c gets the text numbered by the header's data(c, UserRole);
// - any other widget: the number at the start of its tag names its caption (when above 0),
//   the number at the start of its tool tip names its tip (when 1 or more).
// A localised tip is no longer a number, so it keeps its first language; tags stay numbers,
// so captions follow every switch. Library forms also take their title from the form's tag;
// program forms keep theirs. Every text-bearing widget gets the typeface Verdana. A step that
// cannot be done (no number, no such text) leaves that one property as it was.
void LocaliseForm(QWidget* form, qint16 languageBase, Table table = Table::Program);

// Gives a control its text number: the number LocaliseForm turns into the control's caption.
void SetTextNumber(QWidget* control, int textNumber);

// Caption of the menu entry named `menuName` in block `languageBase`; "-" (a separator) for a
// name the deliverable's table does not know, "" when the block lacks the text.
QString MenuCaption(const QString& menuName, qint16 languageBase, Table table = Table::Program);

} // namespace lang
