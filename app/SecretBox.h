#pragma once

#include <QLineEdit>

namespace tessel {

// A one-line box for a password: masked until shown, and never handing its text to the window
// system's selection, even while shown, where selecting text would otherwise offer it to any
// middle click in any program.
class SecretBox : public QLineEdit {
    Q_OBJECT
public:
    explicit SecretBox(QWidget* parent = nullptr);

    void setShown(bool shown);
    bool isShown() const { return echoMode() == QLineEdit::Normal; }

private:
    // A selection the box has just made is taken back before any other program can ask for it:
    // the clipboard reports the change within the call that made it, and other programs are
    // answered only later, from the event loop.
    void withdrawSelection();
};

} // namespace tessel
