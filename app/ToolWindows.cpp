#include "app/ToolWindows.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QWidget>

namespace tessel {

void CloseWindowsAtLogoff(const QWidget* mainWindow) {
    // Closing one window can unload others (a dialog takes its children along), so the list is
    // taken first and each entry checked before it is touched.
    QList<QPointer<QWidget>> open;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != mainWindow && w->isVisible())
            open << w;
    for (const QPointer<QWidget>& w : open) {
        if (!w || !w->isVisible())
            continue;
        if (auto* dialog = qobject_cast<QDialog*>(w.data()))
            dialog->reject();
        else
            w->close();
    }
}

} // namespace tessel
