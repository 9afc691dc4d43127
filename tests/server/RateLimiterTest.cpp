// The in-memory budgets: a burst, a steady refill, and a table that stays bounded however many clients come.
#include "RateLimiter.h"

#include <gtest/gtest.h>

namespace {

TEST(RateLimiter, ABurstThenOneTryPerRefillAndNeverMoreThanTheBurstSaved) {
    lexsrv::RateLimiter limiter(3, 10);
    const std::int64_t t = 1000;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(limiter.take("a", t), 0) << i;
    EXPECT_EQ(limiter.take("a", t), 10);
    EXPECT_EQ(limiter.take("a", t + 4), 6) << "the wait counts down";
    EXPECT_EQ(limiter.take("b", t), 0) << "keys are apart";
    EXPECT_EQ(limiter.take("a", t + 10), 0);
    EXPECT_EQ(limiter.take("a", t + 10), 10);
    // A long quiet spell saves up the burst, no more.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(limiter.take("a", t + 10'000), 0) << i;
    EXPECT_GT(limiter.take("a", t + 10'000), 0);
    // A clock that steps back gives nothing away.
    EXPECT_GT(limiter.take("a", t), 0);
}

TEST(RateLimiter, AFullTableDropsQuietClientsFirstAndStaysBounded) {
    lexsrv::RateLimiter limiter(2, 10, 3);
    const std::int64_t t = 1000;
    limiter.take("busy", t);
    limiter.take("busy", t);
    limiter.take("quiet1", t);
    limiter.take("quiet2", t);
    // Once the quiet ones have refilled they make room; the busy one keeps its empty bucket.
    EXPECT_EQ(limiter.take("new", t + 10), 0);
    EXPECT_EQ(limiter.take("busy", t + 10), 0) << "its one refilled try";
    EXPECT_EQ(limiter.take("busy", t + 10), 10) << "and no fresh burst";
    // A flood of fresh keys never grows the table past its bound (and costs no scan per key once it is cleared).
    for (int i = 0; i < 1000; ++i) limiter.take("k" + std::to_string(i), t + 5);
    EXPECT_EQ(limiter.take("k999", t + 5), 0) << "its last try of the burst";
    EXPECT_GT(limiter.take("k999", t + 5), 0);
}

} // namespace
