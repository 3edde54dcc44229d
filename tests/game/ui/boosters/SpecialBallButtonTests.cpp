#include <gtest/gtest.h>

#include <limits>

#include "engine/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "support/BoosterRowScene.h"

namespace {

class SpecialBallBubble : public BoosterRowScene {
protected:
    void SetUp() override {
        BoosterRowScene::SetUp();
        remote->specialBallActive = true;
        remote->specialBallStartTime = 5;
        remote->specialBallFreq = 20;
        StartLevel();
        Seconds(5.1);
        ASSERT_TRUE(Shown(boosters.specialBall));
        bubble = &boosters.specialBall->gameObject();
    }
    orbit::GameObject* bubble = nullptr;
};

TEST_F(SpecialBallBubble, WithoutRoomItWaitsInPlaceAndStillClosesAfterElevenSeconds) {
    const orbit::Vector3 start = bubble->transform().position();
    Seconds(10.8);
    EXPECT_EQ(bubble->transform().position(), start);
    EXPECT_TRUE(bubble->activeSelf());
    Seconds(0.3);
    EXPECT_FALSE(bubble->activeSelf());
    Seconds(19.5);
    EXPECT_FALSE(bubble->activeSelf());
    Seconds(0.6);
    EXPECT_TRUE(bubble->activeSelf()); // back after specialBallFreq
}

// It would fly behind a card: while one is up the bubble is hidden, out of reach, its time held.
TEST_F(SpecialBallBubble, WaitsHiddenWhileACardIsUp) {
    Seconds(4);
    boosters.speedBoosterPopUp->Open();
    Frames(1);
    EXPECT_EQ(orbit::CanvasGroup::EffectiveAlpha(*bubble), 0.0f);
    EXPECT_FALSE(orbit::CanvasGroup::BlocksRaycasts(*bubble));
    Seconds(30);
    EXPECT_TRUE(bubble->activeSelf()) << "its countdown waits with it";
    boosters.speedBoosterPopUp->Close();
    Frames(1);
    EXPECT_EQ(orbit::CanvasGroup::EffectiveAlpha(*bubble), 1.0f);
    EXPECT_TRUE(orbit::CanvasGroup::BlocksRaycasts(*bubble));
    Seconds(6.8);
    EXPECT_TRUE(bubble->activeSelf());
    Seconds(0.3);
    EXPECT_FALSE(bubble->activeSelf()); // 11 s of offer in all
}

TEST_F(SpecialBallBubble, FlightFollowsThePathAndClosingPutsItBack) {
    const orbit::Vector3 start = bubble->transform().position();
    const orbit::Vector3 local = bubble->transform().localPosition();
    boosters.specialBall->StartFlyingBubbleAnim(*bubble);
    Seconds(5.5); // half way: well up the path, within its sideways swing
    const orbit::Vector3 mid = bubble->transform().localPosition();
    EXPECT_GT(mid.y, local.y + 600.0f);
    EXPECT_LT(mid.y, local.y + 1800.0f);
    EXPECT_LE(std::abs(mid.x - local.x), 120.0f);
    EXPECT_FLOAT_EQ(mid.z, local.z);
    boosters.specialBall->Close();
    EXPECT_EQ(bubble->transform().position(), start);
}

TEST_F(SpecialBallBubble, FlightLoopsFromTheFirstWaypoint) {
    orbit::GameObject* flyer = scene->CreateGameObject("Flyer");
    boosters.specialBall->StartFlyingBubbleAnim(*flyer);
    Seconds(10.9);
    EXPECT_GT(flyer->transform().localPosition().y, 2000.0f);
    Seconds(0.3); // restarted from waypoint 0
    EXPECT_LT(flyer->transform().localPosition().y, 300.0f);
}

TEST_F(SpecialBallBubble, ReopeningRestartsTheCountdown) {
    Seconds(8);
    boosters.specialBall->Close();
    boosters.specialBall->Open();
    EXPECT_FLOAT_EQ(boosters.specialBall->timeLeft(), 11.0f);
}

TEST(SpecialBallSeconds, TruncatesTowardZeroAndSaturates) {
    const std::pair<float, int> cases[] = {{10.9f, 10},
                                           {10.0f, 10},
                                           {0.5f, 0},
                                           {-2.7f, -2},
                                           {3e10f, std::numeric_limits<int>::max()},
                                           {-3e10f, std::numeric_limits<int>::min()},
                                           {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& [seconds, expected] : cases)
        EXPECT_EQ(SpecialBallButton::SpecialBallSeconds(seconds), expected) << seconds;
}

} // namespace
