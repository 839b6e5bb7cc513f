#pragma once

#include <QObject>

#include <functional>

namespace tessel {

// Watches every event of the program and reports user activity: a key press, a mouse button
// press, a mouse movement or a wheel turn in any of the program's windows.
class ActivityFilter : public QObject {
    Q_OBJECT
public:
    explicit ActivityFilter(std::function<void()> onActivity, QObject* parent = nullptr);

    static bool isActivity(const QEvent* event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> onActivity_;
};

} // namespace tessel
