#include <gtest/gtest.h>

#include <limits>

#include "content/balls/BallSystemTemplates.h"
#include "engine/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "game/balls/BallAdder.h"
#include "game/balls/BallController.h"
#include "game/balls/BallSystem.h"
#include "game/balls/BallSystemController.h"
#include "support/BoosterRowScene.h"

namespace {

class SpecialBallBubble : public BoosterRowScene {
protected:
    void SetUp() override {
        BoosterRowScene::SetUp();
        remote->specialBallActive = true;
        remote->specialBallStartTime = 5;
        remote->specialBallFreq = 20;
        // One system of eight slots, every slot taken unless the test wants room.
        controller =
            BuildBallSystemController(*scene->CreateGameObject("Level"),
                                      {{&OneSidedSystemPrefab(), orbit::Vector3(), orbit::Vector3()}});
        if (!room) FillEverySlot();
        StartLevel();
        Seconds(5.1);
        ASSERT_TRUE(Shown(boosters.specialBall));
        bubble = &boosters.specialBall->gameObject();
    }
    void FillEverySlot() {
        while (controller->CanAddBall())
            controller->AddBall();
    }
    int AdvertsRequested() const { return CountCalls("ShowRewarded"); }
    int SpecialBalls() const {
        int n = 0;
        for (const BallController* slot : controller->ballSystems()[0]->ballAdder->ballList())
            n += slot->isSpecialBall ? 1 : 0;
        return n;
    }
    bool Reachable() const {
        return orbit::CanvasGroup::EffectiveAlpha(*bubble) == 1.0f &&
               orbit::CanvasGroup::BlocksRaycasts(*bubble);
    }

    bool room = false;
    BallSystemController* controller = nullptr;
    orbit::GameObject* bubble = nullptr;
};

class SpecialBallBubbleWithRoom : public SpecialBallBubble {
protected:
    void SetUp() override {
        room = true;
        SpecialBallBubble::SetUp();
    }
};

TEST_F(SpecialBallBubble, WithoutRoomItWaitsInPlaceAndStillClosesAfterElevenSeconds) {
    const orbit::Vector3 start = bubble->transform().position();
    // About 10.9 seconds into the stay, just short of 11; the 0.3 seconds further down carry it
    // past the end.
    Seconds(10.8);
    EXPECT_EQ(bubble->transform().position(), start);
    EXPECT_TRUE(bubble->activeSelf());
    Seconds(0.3);
    EXPECT_FALSE(bubble->activeSelf());
    // Still short of the 20-second pause, which counts from the closing; the next 0.6 seconds
    // cross it.
    Seconds(19.5);
    EXPECT_FALSE(bubble->activeSelf());
    Seconds(0.6);
    EXPECT_TRUE(bubble->activeSelf()); // back after specialBallFreq
}

// An advert watched while every slot is taken paid nothing: the bubble is out of reach then, and
// comes back within reach as soon as a slot is free, even while the merge that freed it still plays.
TEST_F(SpecialBallBubble, TakesNoAdvertWhileEverySlotIsTaken) {
    EXPECT_FALSE(Reachable());
    EXPECT_FALSE(Tap(*bubble));
    boosters.specialBall->OnClickButton(); // a tap that reached it all the same
    Frames(3);
    EXPECT_EQ(AdvertsRequested(), 0);

    ASSERT_TRUE(controller->CanMergeBalls());
    controller->MergeBalls();
    Seconds(0.6); // the gathering turn is over: two slots free, the return turn still playing
    ASSERT_TRUE(controller->IsMerging());
    EXPECT_TRUE(Reachable());
    EXPECT_TRUE(Tap(*bubble));
    Frames(3);
    EXPECT_EQ(AdvertsRequested(), 1);
    EXPECT_EQ(SpecialBalls(), 1) << "the watched advert pays";
}

// It would fly behind a card: while one is up the bubble is hidden, out of reach, its time held.
TEST_F(SpecialBallBubbleWithRoom, WaitsHiddenWhileACardIsUp) {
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
    // Local coordinates are compared because the path is laid out relative to where the bubble
    // started.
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
    // One lap takes 11 seconds, so this is near the top; 0.3 seconds later the second lap has run
    // for about 0.2 seconds.
    Seconds(10.9);
    EXPECT_GT(flyer->transform().localPosition().y, 2000.0f);
    Seconds(0.3); // restarted from waypoint 0
    EXPECT_LT(flyer->transform().localPosition().y, 300.0f);
}

TEST_F(SpecialBallBubble, ReopeningRestartsTheCountdown) {
    Seconds(8);
    boosters.specialBall->Close();
    boosters.specialBall->Open();
    // No frame runs between Open and this read, so the full 11 seconds must be back exactly.
    EXPECT_FLOAT_EQ(boosters.specialBall->timeLeft(), 11.0f);
}

TEST(SpecialBallSeconds, TruncatesTowardZeroAndSaturates) {
    // Truncation gives -2 for -2.7, where rounding down would give -3. Values beyond the int range
    // and NaN have no defined result in a plain cast, so their results are fixed here.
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
