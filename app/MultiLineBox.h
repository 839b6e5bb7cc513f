#pragma once

#include <QPlainTextEdit>

namespace tessel {

// A text box of several lines that holds at most a given number of characters, whatever way
// the text arrives (typing, pasting, dropping), and reports double-clicks.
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
};

} // namespace tessel
