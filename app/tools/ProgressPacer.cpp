#include "app/tools/ProgressPacer.h"

#include <QElapsedTimer>

#include <memory>

namespace tessel {

namespace {

// Readings closer together than kFastGapMs double the stride; one further apart than
// kSlowGapMs starts it again at 1. A display thus waits at most a few milliseconds past its
// due time, and the clock is read about once a millisecond at the most, or once in
// kLongestStride reports.
constexpr qint64 kFastGapMs = 1;
constexpr qint64 kSlowGapMs = 4;

ProgressPacer::Clock MonotonicClock() {
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    return [timer] { return timer->elapsed(); };
}

} // namespace

ProgressPacer::ProgressPacer(std::function<void(qint64)> show, Clock clock)
    : show_(std::move(show)), clock_(clock ? std::move(clock) : MonotonicClock()) {
    shownAt_ = readAt_ = clock_();
}

void ProgressPacer::report(qint64 value) {
    value_ = value;
    if (--untilRead_ > 0)
        return;
    readClock();
}

void ProgressPacer::readClock() {
    const qint64 now = clock_();
    const qint64 gap = now - readAt_;
    readAt_ = now;
    if (gap < kFastGapMs)
        stride_ = qMin(stride_ * 2, kLongestStride);
    else if (gap > kSlowGapMs)
        stride_ = 1; // the work slowed down: a long stride could hide it for seconds
    untilRead_ = stride_;
    if (now - shownAt_ >= kShowEveryMs && value_ != shownValue_) {
        shownAt_ = now;
        shownValue_ = value_;
        if (show_)
            show_(value_);
    }
}

void ProgressPacer::flush() {
    if (value_ == shownValue_)
        return;
    shownValue_ = value_;
    shownAt_ = clock_();
    if (show_)
        show_(value_);
}

} // namespace tessel
