#include "app/ActivityFilter.h"

#include <QEvent>

namespace tessel {

ActivityFilter::ActivityFilter(std::function<void()> onActivity, QObject* parent)
    : QObject(parent), onActivity_(std::move(onActivity)) {}

bool ActivityFilter::isActivity(const QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        return true;
    default:
        return false;
    }
}

bool ActivityFilter::eventFilter(QObject* watched, QEvent* event) {
    // Moves reach the top-level window whether or not the widget under the pointer tracks
    // the mouse, so the windows count as well as the widgets.
    if (isActivity(event) && (watched->isWidgetType() || watched->isWindowType()))
        onActivity_();
    return false;
}

} // namespace tessel
