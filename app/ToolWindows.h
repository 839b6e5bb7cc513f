#pragma once

class QWidget;

namespace tessel {

// Nothing of the vault may stay on screen, nor be changed through a window left open, once the
// session ends: at log-off every window of the program other than the main window closes (the
// tool dialogs, the search, and the file dialogs, questions and menus opened over them). A
// dialog is rejected, so that a modal one returns to its caller as cancelled and is unloaded
// there with what it held; the search unloads when it closes.
void CloseWindowsAtLogoff(const QWidget* mainWindow);

} // namespace tessel
