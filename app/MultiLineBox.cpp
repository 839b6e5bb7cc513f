#include "MultiLineBox.h"

#include <QSignalBlocker>

namespace tessel {

MultiLineBox::MultiLineBox(int maxLength, QWidget* parent)
    : QPlainTextEdit(parent), maxLength_(maxLength) {
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, &MultiLineBox::enforceLimit);
}

void MultiLineBox::setText(const QString& text) {
    setPlainText(text.left(maxLength_));
}

void MultiLineBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QPlainTextEdit::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

void MultiLineBox::enforceLimit() {
    const QString text = toPlainText();
    if (text.size() <= maxLength_)
        return;
    const QSignalBlocker block(this);
    QTextCursor cursor = textCursor();
    const int position = std::min<int>(cursor.position(), maxLength_);
    setPlainText(text.left(maxLength_));
    cursor = textCursor();
    cursor.setPosition(position);
    setTextCursor(cursor);
}

} // namespace tessel
