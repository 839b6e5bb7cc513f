/*
 * Small helpers that build toolbars and picture buttons for the tool dialogs, and keep a window
 * above others.
 */
#include "app/tools/DialogParts.h"

#include "widgets/Pictures.h"

#include <QAction>
#include <QToolBar>

namespace tessel {

QToolBar* MakeToolBar(const QString& objectName, QWidget* parent) {
    auto* bar = new QToolBar(parent);
    bar->setObjectName(objectName);
    bar->setIconSize(QSize(16, 16));
    // Never folds buttons away behind an extension arrow.
    bar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return bar;
}

QAction* AddToolButton(QToolBar* bar, const char* picture, int tipNumber) {
    QAction* action = bar->addAction(
        widgets::pictures::PictureIcon(QLatin1String(picture), widgets::pictures::kToolImageSize),
        QString());
    // Only the number in digits is set, e.g. 57 gives "57"; the button has no text of its own.
    action->setToolTip(QString::number(tipNumber));
    return action;
}

void MakeTopmost(QWidget* window) {
    window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

} // namespace tessel
