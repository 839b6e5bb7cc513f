#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

namespace tessel {

// Draws the rows of a view so that none runs under a widget floating over the view's viewport:
// a row that meets it ends before it, its text elided with "…".
class ClearOfDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // Keeps the rows of `view` clear of `floating`, a sibling laid over the view.
    ClearOfDelegate(QAbstractItemView* view, QWidget* floating);

    // The part of the viewport the floating widget covers now (empty while it is hidden).
    QRect coveredArea() const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractItemView* view_;
    QPointer<QWidget> floating_;
};

} // namespace tessel
