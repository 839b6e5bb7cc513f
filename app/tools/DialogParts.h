#pragma once

#include "widgets/FormKit.h"

#include <QString>

class QAction;
class QToolBar;
class QWidget;

namespace widgets {
class chameleonButton;
}

namespace tessel {

// The buttons of the tools are the program's buttons.
using widgets::MakeButton;

// The pieces every tool dialog is built from, carrying their text numbers for LocaliseForm.

// A toolbar of small picture buttons that keeps the width of all its buttons in a layout.
QToolBar* MakeToolBar(const QString& objectName, QWidget* parent);

// A toolbar button whose tool tip is text `tipNumber`, showing one of the program's pictures
// (widgets::pictures).
QAction* AddToolButton(QToolBar* bar, const char* picture, int tipNumber);

// Keeps a dialog above other windows without moving or resizing it.
void MakeTopmost(QWidget* window);

} // namespace tessel
