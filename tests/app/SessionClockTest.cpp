/*
 * Checks the session countdown: CountdownText puts a blank before non-negative seconds, and
 * SessionTick counts timecntall down by one per tick, logging off on the tick after zero unless
 * CheckNeverval stops all counting.
 */
#include "app/SessionClock.h"

#include <gtest/gtest.h>

using namespace tessel;

TEST(SessionClock, CountdownShowsABlankBeforeNonNegativeSeconds) {
    const std::pair<int, const char*> cases[] = {
        {299, " 299"}, {1, " 1"}, {0, " 0"}, {-1, "-1"}, {-3, "-3"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(CountdownText(seconds), QString::fromLatin1(text)) << seconds;
}

TEST(SessionClock, LogsOffAtTheTickAfterTheLastSecond) {
    SessionState s;
    s.timecntall = 300;
    TickOutcome t = SessionTick(s);
    EXPECT_TRUE(t.counted);
    EXPECT_EQ(t.countdown, QStringLiteral(" 299"));
    // Ticks 2 to 300 bring the countdown to " 0" without logging off; tick 301 then logs off
    // showing "-1".
    for (int i = 2; i <= 300; ++i) {
        t = SessionTick(s);
        ASSERT_FALSE(t.logOff) << "tick " << i;
    }
    EXPECT_EQ(t.countdown, QStringLiteral(" 0"));
    t = SessionTick(s);
    EXPECT_TRUE(t.logOff);
    EXPECT_FALSE(t.exitApp);
    EXPECT_EQ(t.countdown, QStringLiteral("-1"));
}

TEST(SessionClock, NeverCountsWhenSwitchedOffAndExitFollowsTheOption) {
    SessionState never;
    never.timecntall = 1;
    never.CheckNeverval = 1;
    never.CheckExitApp = 1;
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(SessionTick(never).counted);
    EXPECT_EQ(never.timecnt, 0);

    SessionState exiting;
    // With timecntall 0 the very first tick logs off, and CheckExitApp makes it exit the program
    // too.
    exiting.timecntall = 0;
    exiting.CheckExitApp = 1;
    const TickOutcome t = SessionTick(exiting);
    EXPECT_TRUE(t.logOff);
    EXPECT_TRUE(t.exitApp);
}
