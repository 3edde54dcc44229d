#include <gtest/gtest.h>

#include "app/core/sim/SimIncomeMeter.h"

TEST(SimIncomeMeter, CountsRisesButNotThePlayersOwnSpending) {
    SimIncomeMeter meter;
    meter.See(0, 100, 0);  // the first look only sets the balance
    meter.See(1, 150, 0);  // +50
    meter.See(2, 30, 150); // paid 150, earned 30
    meter.See(3, 0, 0);    // a new level starts at 0: no income
    meter.See(4, 10, 0);   // +10
    EXPECT_DOUBLE_EQ(meter.total(), 90);
    EXPECT_DOUBLE_EQ(meter.EarnedAt(1.5), 65); // linear between looks
    EXPECT_DOUBLE_EQ(meter.RateBetween(0, 2), 40);
}

TEST(SimIncomeMeter, RateOverTheLastStretch) {
    SimIncomeMeter meter;
    for (int t = 0; t <= 100; ++t)
        meter.See(t, t < 50 ? t * 10 : 490 + (t - 49) * 20, 0);
    EXPECT_DOUBLE_EQ(meter.RatePerSecond(30), 20);
    EXPECT_NEAR(meter.RatePerSecond(1000), 15.1, 1e-9); // only what was seen
}
