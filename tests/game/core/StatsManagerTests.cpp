/*
 * Follows the income factor while double-income claims start, overlap, run out or are cut short by
 * a level reset. Claims go in through the event and not through a call on the manager, so the
 * subscription is tested too. Times are counted from start, which is read after the shell has run
 * its first frame.
 */
#include <gtest/gtest.h>

#include "engine/Time.h"
#include "game/core/EventManager.h"
#include "game/core/StatsManager.h"
#include "tests/game/core/CoreFixture.h"

class StatsManagerTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        UseRemote("{}");
        BuildShell();
        Frames(1);
        start = orbit::Time::timeAsDouble();
    }
    void Claim(float seconds) { EventManager::OnDoubleIncome.Invoke(seconds); }
    void At(double seconds) { AdvanceTo(start + seconds); }
    double start = 0;
};

TEST_F(StatsManagerTest, AClaimDoublesIncomeForItsDuration) {
    EXPECT_FLOAT_EQ(stats->IncomeFactor(), 1.0f);
    Claim(30);
    EXPECT_FLOAT_EQ(stats->IncomeFactor(), 2.0f);
    At(29.9);
    EXPECT_FLOAT_EQ(stats->IncomeFactor(), 2.0f);
    At(30.0);
    EXPECT_FLOAT_EQ(stats->IncomeFactor(), 1.0f);
}

TEST_F(StatsManagerTest, ASecondClaimRestartsTheFullDuration) {
    Claim(30);
    At(20);
    Claim(30);
    // The first claim would have ended at 30 s. The second, made at 20 s, ends at 20 + 30 = 50 s;
    // adding it to the 10 s left would have given 60 s.
    At(49.9);
    EXPECT_FLOAT_EQ(stats->IncomeFactor(), 2.0f);
    At(50.0);
    EXPECT_FLOAT_EQ(stats->IncomeFactor(), 1.0f);
}

TEST_F(StatsManagerTest, ALevelResetEndsDoubleIncomeAtOnce) {
    Claim(30);
    At(10);
    EventManager::OnLevelReset.Invoke();
    EXPECT_FLOAT_EQ(stats->IncomeFactor(), 1.0f);
    // This is when the cancelled claim would have ended, so a timer left running would show here
    // or a second later.
    At(30);
    EXPECT_FLOAT_EQ(stats->IncomeFactor(), 1.0f);
    At(31);
    EXPECT_FLOAT_EQ(stats->IncomeFactor(), 1.0f);
}

TEST_F(StatsManagerTest, AZeroClaimEndsOnTheNextResumption) {
    // Even a claim of no length doubles income until the wait is next resumed, one frame later.
    Claim(0);
    EXPECT_FLOAT_EQ(stats->IncomeFactor(), 2.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(stats->IncomeFactor(), 1.0f);
}

TEST_F(StatsManagerTest, DoubleIncomeRunsOnGameTime) {
    // At scale 2 the 30 s of game time pass in 15 s, which is 900 frames of 1/60 s.
    orbit::Time::SetTimeScale(2.0f);
    Claim(30);
    Frames(899); // 14.98 s of real time
    EXPECT_FLOAT_EQ(stats->IncomeFactor(), 2.0f);
    Frames(1); // 15 s
    EXPECT_FLOAT_EQ(stats->IncomeFactor(), 1.0f);
}

TEST_F(StatsManagerTest, ADisabledManagerHearsNoClaims) {
    stats->SetEnabled(false);
    EXPECT_FALSE(EventManager::OnDoubleIncome.HasSubscribers());
    stats->SetEnabled(true);
    Claim(5);
    EXPECT_FLOAT_EQ(stats->IncomeFactor(), 2.0f);
}
