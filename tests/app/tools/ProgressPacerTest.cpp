#include "app/tools/ProgressPacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using tessel::ProgressPacer;

namespace {

// Work whose every step takes a given time on a clock the test advances itself.
struct PacedWork {
    double nowMs = 0;
    std::vector<qint64> shown;
    std::vector<double> shownAtMs;
    int clockReads = 0;
    ProgressPacer pacer{[this](qint64 v) {
                            shown.push_back(v);
                            shownAtMs.push_back(nowMs);
                        },
                        [this] {
                            ++clockReads;
                            return qint64(nowMs);
                        }};

    void steps(int count, double msEach) {
        for (int i = 0; i < count; ++i) {
            nowMs += msEach;
            pacer.advance();
        }
    }
};

} // namespace

TEST(ProgressPacer, ShowsAtMostAboutThirtyTimesASecondWhateverTheNumberOfSteps) {
    const struct {
        int steps;
        double msEach;
    } cases[] = {{1'000'000, 0.001}, {100'000, 0.01}, {2'000, 0.5}, {300, 10}, {20, 100}};
    for (const auto& c : cases) {
        PacedWork work;
        work.steps(c.steps, c.msEach);
        const double seconds = c.steps * c.msEach / 1000.0;
        SCOPED_TRACE(testing::Message() << c.steps << " steps of " << c.msEach << " ms");
        EXPECT_LE(double(work.shown.size()), seconds * 1000.0 / ProgressPacer::kShowEveryMs + 1);
        for (size_t i = 1; i < work.shownAtMs.size(); ++i)
            EXPECT_GE(work.shownAtMs[i] - work.shownAtMs[i - 1], ProgressPacer::kShowEveryMs - 1);
        // The display still moves: never more than a few milliseconds late on its 33.
        EXPECT_GE(double(work.shown.size()),
                  std::min(double(c.steps - 1), seconds * 1000.0 / 40 - 1));
        // Each value shown is the work's own count at that moment, rising.
        for (size_t i = 1; i < work.shown.size(); ++i)
            EXPECT_GT(work.shown[i], work.shown[i - 1]);
    }
}

TEST(ProgressPacer, ReadsTheClockFarLessOftenThanStepsComeWhenTheyComeFast) {
    PacedWork work;
    work.steps(1'000'000, 0.0001); // 100 ms of very short steps
    EXPECT_LE(work.clockReads, 1'000'000 / ProgressPacer::kLongestStride + 20);
    EXPECT_GE(work.shown.size(), 2u);
}

TEST(ProgressPacer, KeepsShowingWhenTheWorkSlowsDownAfterAFastStart) {
    PacedWork work;
    work.steps(200'000, 0.0001);
    const size_t before = work.shown.size();
    work.steps(200, 20); // four seconds of slow steps
    // The pacer may miss the change for up to its longest stride, then follows again.
    const double followed = 200.0 - ProgressPacer::kLongestStride;
    EXPECT_GE(double(work.shown.size() - before), followed * 20 / 40 - 1);
}

TEST(ProgressPacer, NothingIsShownWhileNoTimePasses) {
    PacedWork work;
    work.steps(100'000, 0);
    EXPECT_TRUE(work.shown.empty());
    work.pacer.flush();
    EXPECT_EQ(work.shown, std::vector<qint64>{100'000});
    work.pacer.flush(); // already shown
    EXPECT_EQ(work.shown.size(), 1u);
}

TEST(ProgressPacer, ReportsOfPercentagesShowTheLatest) {
    PacedWork work;
    for (int percent = 1; percent <= 100; ++percent) {
        work.nowMs += 7;
        work.pacer.report(percent);
    }
    work.pacer.flush();
    ASSERT_FALSE(work.shown.empty());
    EXPECT_EQ(work.shown.back(), 100);
    EXPECT_LE(work.shown.size(), 700u / 33 + 2);
    EXPECT_EQ(work.pacer.value(), 100);
}
