#pragma once

#include <QPlainTextEdit>

namespace tessel {

// A text box of several lines that reports double-clicks. What is typed, pasted or dropped
// may make its text at most maxLength characters long; a text put in whole by setText stays
// whole, however long, and may then be shortened but not lengthened by typing.
class MultiLineBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MultiLineBox(int maxLength, QWidget* parent = nullptr);
    QString text() const { return toPlainText(); }
    void setText(const QString& text);

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void enforceLimit();

    int maxLength_;
    qsizetype limit_; // maxLength_, or the length of a longer text put in by setText
    int lastInsertStart_ = 0;
    int lastInsertEnd_ = 0;
};

} // namespace tessel
