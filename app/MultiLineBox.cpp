#include "app/MultiLineBox.h"

#include "widgets/LongRunWrap.h"

#include <QTextCursor>
#include <QTextDocument>

namespace tessel {

MultiLineBox::MultiLineBox(int maxLength, QWidget* parent)
    : QPlainTextEdit(parent), maxLength_(maxLength), limit_(maxLength) {
    setTabChangesFocus(true);
    new widgets::LongRunWrap(this);
    connect(document(), &QTextDocument::contentsChange, this, [this](int from, int, int added) {
        lastInsertStart_ = from;
        lastInsertEnd_ = from + added;
    });
    connect(this, &QPlainTextEdit::textChanged, this, &MultiLineBox::enforceLimit);
}

void MultiLineBox::setText(const QString& text) {
    limit_ = std::max<qsizetype>(maxLength_, text.size());
    widgets::LongRunWrap::SetPlainText(this, text);
}

void MultiLineBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QPlainTextEdit::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

// What went over the limit is taken from the end of what was just inserted, so that a stored
// text's tail is never what gets cut.
void MultiLineBox::enforceLimit() {
    const qsizetype excess = document()->characterCount() - 1 - limit_;
    if (excess <= 0)
        return;
    const int end = std::min(lastInsertEnd_, document()->characterCount() - 1);
    QTextCursor cut(document());
    cut.setPosition(std::max(lastInsertStart_, int(end - excess)));
    cut.setPosition(end, QTextCursor::KeepAnchor);
    cut.removeSelectedText();
}

} // namespace tessel
