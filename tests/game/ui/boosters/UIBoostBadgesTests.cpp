/*
 * Checks the on-screen badges that count down a running income or speed boost. The fixture enters
 * a level, the tests start a boost by event or through its manager, and a frame must pass before
 * the badge is read. The wording itself is checked without a scene.
 */
#include "game/ui/boosters/UIBoostBadges.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/balls/BallSpeedBoost.h"
#include "game/core/EventManager.h"
#include "tests/game/level/LevelFixture.h"

namespace {

class BoostBadges : public LevelGameTest {
protected:
    void SetUp() override {
        LevelGameTest::SetUp();
        BuildGame();
        ASSERT_TRUE(Tap("PlayButton"));
        badges = scene->FindObjectOfType<UIBoostBadges>(true);
        ASSERT_NE(badges, nullptr);
    }
    UIBoostBadges* badges = nullptr;
};

TEST_F(BoostBadges, DoubleIncomeCountsDownWhileItRunsThenHides) {
    EXPECT_FALSE(Shown("DoubleIncomeBadge"));
    EventManager::OnDoubleIncome.Invoke(30.0f);
    Frames(1);
    ASSERT_TRUE(Shown("DoubleIncomeBadge"));
    EXPECT_EQ(badges->doubleIncomeText->text,
              UIBoostBadges::Countdown(UIBoostBadges::kDoubleIncomeWord, 30.0f));
    Seconds(10.0);
    // One frame has passed besides the 10 s, so slightly under 20 s remain; rounding up still
    // shows 0:20.
    EXPECT_EQ(badges->doubleIncomeText->text, std::string(UIBoostBadges::kDoubleIncomeWord) + " 0:20");
    Seconds(21.0);
    EXPECT_FALSE(Shown("DoubleIncomeBadge")) << "the income is single again";
}

TEST_F(BoostBadges, TheAutomaticSpeedBoostShowsItsTimeLeft) {
    locator->ballSpeedBoostManager->StartAutoSpeedBoost();
    Frames(1);
    ASSERT_TRUE(Shown("SpeedBoostBadge"));
    EXPECT_EQ(badges->speedText->text, "FAST 0:30");
    Seconds(31.0);
    EXPECT_FALSE(Shown("SpeedBoostBadge"));
}

TEST(UIBoostBadgesWords, CountdownRoundsUpToWholeSeconds) {
    // 61.2 s rounds up to 62 s, shown as 1:02. Any time left shows at least 0:01, and negative
    // time is held at 0:00.
    EXPECT_EQ(UIBoostBadges::Countdown("FAST", 61.2f), "FAST 1:02");
    EXPECT_EQ(UIBoostBadges::Countdown("FAST", 0.4f), "FAST 0:01");
    EXPECT_EQ(UIBoostBadges::Countdown("FAST", -3.0f), "FAST 0:00");
}

} // namespace
