/*
 * Implements AnswerNextModal with a timer owned by the test application. The timer polls every 10
 * ms for an active modal widget and gives up after five seconds.
 */
#include "tests/widgets/TestApp.h"

#include <QElapsedTimer>
#include <QTimer>

#include <memory>

std::shared_ptr<bool> AnswerNextModal(std::function<void(QWidget*)> answer) {
    auto seen = std::make_shared<bool>(false);
    auto* timer = new QTimer(&TestApp());
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    // Shared pointers keep the flag and the clock alive after this function returns. The timer
    // stops and schedules its own deletion before answer runs, so a callback that opens another
    // dialog is not answered twice.
    QObject::connect(timer, &QTimer::timeout, [timer, clock, seen, answer] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            *seen = true;
            answer(modal);
        } else if (clock->elapsed() > 5000) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(10);
    return seen;
}
