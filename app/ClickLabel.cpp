/*
 * A left press draws a plain box frame while the pressed look is on, and any release removes it.
 */
#include "app/ClickLabel.h"

#include <QMouseEvent>

namespace tessel {

ClickLabel::ClickLabel(QWidget* parent) : QLabel(parent) {}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
    if (pressedLook_ && event->button() == Qt::LeftButton)
        setFrameStyle(QFrame::Box | QFrame::Plain);
    event->accept();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (pressedLook_)
        setFrameStyle(QFrame::NoFrame);
    event->accept();
    // A release outside the label cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace tessel
