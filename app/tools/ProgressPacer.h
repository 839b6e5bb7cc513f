#pragma once

#include <QtGlobal>

#include <functional>

namespace tessel {

// Stands between work that reports its progress and the display that shows it: however often
// the work reports, the display is updated at most about 30 times a second, so that showing
// progress never costs more than the work. Reading the clock has its cost too: it is read only
// every so many reports, that number adapting to how quickly the reports come.
class ProgressPacer {
public:
    // Milliseconds from any fixed start; tests give one they advance themselves.
    using Clock = std::function<qint64()>;

    static constexpr qint64 kShowEveryMs = 33;
    // The most reports between two readings of the clock. A reading costs about as much as a
    // step of the quickest work (a node of the description search); one in 64 is lost in it.
    // Work that turns slow all at once shows its progress again after at most this many steps.
    static constexpr int kLongestStride = 64;

    // `show` receives the value to display. The display is taken to show the start already.
    explicit ProgressPacer(std::function<void(qint64)> show, Clock clock = {});

    // The work has reached `value`.
    void report(qint64 value);
    // The work has done one more step.
    void advance() { report(value_ + 1); }
    // Shows the last value reported, if the display does not show it yet.
    void flush();

    qint64 value() const { return value_; }

private:
    void readClock();

    std::function<void(qint64)> show_;
    Clock clock_;
    qint64 value_ = 0;
    qint64 shownValue_ = 0;
    qint64 shownAt_ = 0;
    qint64 readAt_ = 0;
    int stride_ = 1;    // reports between two readings of the clock
    int untilRead_ = 1; // reports left before the next reading
};

} // namespace tessel
