#pragma once

#include <QLabel>

namespace tessel {

// A caption that answers clicks. With a pressed look it shows a thin border while the left
// button is held down on it.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickLabel(QWidget* parent = nullptr);
    void setPressedLook(bool on) { pressedLook_ = on; }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressedLook_ = false;
};

} // namespace tessel
