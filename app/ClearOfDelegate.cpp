#include "app/ClearOfDelegate.h"

#include <QAbstractItemView>
#include <QEvent>

namespace tessel {

namespace {

constexpr int kGap = 2; // pixels between a row's end and the floating widget

} // namespace

ClearOfDelegate::ClearOfDelegate(QAbstractItemView* view, QWidget* floating)
    : QStyledItemDelegate(view), view_(view), floating_(floating) {
    floating->installEventFilter(this);
}

QRect ClearOfDelegate::coveredArea() const {
    if (!floating_ || !floating_->isVisible())
        return {};
    QWidget* viewport = view_->viewport();
    const QRect global(floating_->mapToGlobal(QPoint(0, 0)), floating_->size());
    const QRect local(viewport->mapFromGlobal(global.topLeft()), global.size());
    return local.intersected(viewport->rect());
}

void ClearOfDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    const QRect covered = coveredArea();
    if (covered.isEmpty() || !option.rect.intersects(covered) ||
        option.rect.left() >= covered.left()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem clear(option);
    clear.rect.setRight(covered.left() - kGap);
    QStyledItemDelegate::paint(painter, clear, index);
}

// The rows follow the floating widget wherever it goes. Its other events are its own: the
// base class would take it for an editor of the view and close it on a key or a lost focus.
bool ClearOfDelegate::eventFilter(QObject* watched, QEvent* event) {
    if (watched != floating_)
        return QStyledItemDelegate::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        view_->viewport()->update();
        break;
    default:
        break;
    }
    return false;
}

} // namespace tessel
