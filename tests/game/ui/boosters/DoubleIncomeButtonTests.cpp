/*
 * Follows the double-income offer from its first showing through claim, lapse, failed advert and
 * level win. SetUp sets the remote values before the level starts and then runs just past the
 * start time, so each test begins with the offer on screen. The tests step time to either side of
 * each limit to pin down when the factor and the offer change.
 */
#include <gtest/gtest.h>

#include "support/BoosterRowScene.h"

namespace {

class DoubleIncomeOffer : public BoosterRowScene {
protected:
    void SetUp() override {
        BoosterRowScene::SetUp();
        remote->doubleIncomeActive = true;
        remote->doubleIncomeStartTime = 5;
        remote->doubleIncomeFreq = 20;
        StartLevel();
        Seconds(5.1);
        ASSERT_TRUE(Shown(boosters.doubleIncome));
        button = &boosters.doubleIncome->gameObject();
    }
    orbit::GameObject* button = nullptr;
};

TEST_F(DoubleIncomeOffer, WatchedAdvertDoublesIncomeForItsDurationAndSendsTheOfferAway) {
    ASSERT_TRUE(Tap(*button)); // the simulated advert ends in the next frames
    Frames(2);
    EXPECT_FLOAT_EQ(stats->IncomeFactor(), 2.0f);
    EXPECT_FALSE(Shown(boosters.doubleIncome));
    EXPECT_NE(LastEvent("double_income_rw_watched"), nullptr);
    // 29.9 s stays inside the 30 s of doubled income, and the next 0.2 s crosses its end.
    Seconds(29.9);
    EXPECT_FLOAT_EQ(stats->IncomeFactor(), 2.0f);
    Seconds(0.2);
    EXPECT_FLOAT_EQ(stats->IncomeFactor(), 1.0f);
}

TEST_F(DoubleIncomeOffer, SecondClaimRestartsTheFullDuration) {
    ASSERT_TRUE(Tap(*button));
    Frames(2);
    Seconds(20.1); // the offer is back after doubleIncomeFreq, income still doubled
    ASSERT_TRUE(Shown(boosters.doubleIncome));
    ASSERT_TRUE(Tap(*button));
    Frames(2);
    Seconds(29.5); // 50 s after the first claim: a single period would have ended at 30
    EXPECT_FLOAT_EQ(stats->IncomeFactor(), 2.0f);
    // About 30.5 s after the second claim, so its own full period is over too.
    Seconds(1);
    EXPECT_FLOAT_EQ(stats->IncomeFactor(), 1.0f);
}

TEST_F(DoubleIncomeOffer, LapsedOfferReturnsAfterTheSameInterval) {
    Seconds(10); // doubleIncomeActiveTime
    EXPECT_FALSE(Shown(boosters.doubleIncome));
    Seconds(19.8);
    EXPECT_FALSE(Shown(boosters.doubleIncome));
    Seconds(0.3);
    EXPECT_TRUE(Shown(boosters.doubleIncome));
    EXPECT_GT(boosters.doubleIncome->timeLeft(), 9.5f); // full again
}

TEST_F(DoubleIncomeOffer, FailedAdvertKeepsTheCountdownGoing) {
    ASSERT_TRUE(services->SetAdsMode("fail"));
    ASSERT_TRUE(Tap(*button));
    Frames(2);
    EXPECT_TRUE(Shown(boosters.doubleIncome));
    EXPECT_FLOAT_EQ(stats->IncomeFactor(), 1.0f);
    // The failed advert did not refill the offer's 10 s, so it lapses on its first countdown.
    Seconds(10);
    EXPECT_FALSE(Shown(boosters.doubleIncome));
}

TEST_F(DoubleIncomeOffer, WinCancelsTheReturn) {
    ASSERT_TRUE(Tap(*button));
    Frames(2);
    EventManager::OnLevelWin.Invoke();
    // Longer than the 20 s after which a claimed offer would otherwise return.
    Seconds(30);
    EXPECT_FALSE(Shown(boosters.doubleIncome));
}

} // namespace
