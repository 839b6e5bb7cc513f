#pragma once

#include <QString>

class QAction;
class QToolBar;
class QWidget;

namespace widgets {
class chameleonButton;
}

namespace tessel {

// The pieces every tool dialog is built from, carrying their text numbers for LocaliseForm.

// An owner-drawn button of the program's look (type 3, colour scheme 2) whose caption is text
// `textNumber`.
widgets::chameleonButton* MakeButton(const QString& objectName, int textNumber, QWidget* parent);

// A toolbar of small picture buttons that keeps the width of all its buttons in a layout.
QToolBar* MakeToolBar(const QString& objectName, QWidget* parent);

// A toolbar button whose tool tip is text `tipNumber`, showing one of the program's pictures
// (widgets::pictures).
QAction* AddToolButton(QToolBar* bar, const char* picture, int tipNumber);

// Marks a label, check box or option button with its text number.
void SetTag(QWidget* control, int textNumber);

// Keeps a dialog above other windows without moving or resizing it.
void MakeTopmost(QWidget* window);

// Width and height in twips as logical pixels (15 twips to the pixel).
int Twips(int twips);

} // namespace tessel
