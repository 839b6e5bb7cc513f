// Two processes filing items into one vault at the same time: every item of both arrives whole.
#include "tests/faults/ConcurrentWriters.h"

#include <gtest/gtest.h>

TEST(ConcurrentWrite, TwoProcessesWritingAtOnceLoseNothing) {
    faults::ExpectBothWritersWhole(150);
}
