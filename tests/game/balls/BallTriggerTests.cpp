#include "BallTestScene.h"

#include <cmath>

#include "engine/effects/Animator.h"
#include "engine/effects/FloatingTexts.h"
#include "engine/effects/ParticleBursts.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "game/balls/BallSpeedDirectionChanger.h"
#include "game/balls/BallTrigger.h"
#include "game/balls/PedalController.h"
#include "game/balls/TreadleController.h"
#include "game/core/CurrencyManager.h"

using namespace orbit;

TEST(BallTriggerIncome, IsFactorTimesBaseTimesMultiplierRoundedHalfToEven) {
    struct Case {
        float factor;
        int base;
        float multiplier;
        int expected;
    } cases[] = {
        {1.5f, 125, 2.0f, 375},          // the level-3 example
        {0.5f, 5, 1.0f, 2},              // 2.5 -> 2
        {0.7f, 5, 1.0f, 4},              // 3.5 (in floats) -> 4
        {1.1f, 3125, 2.0f, 6875},        // floats in the stated order
        {1e9f, 78125, 2.0f, 2147483647}, // beyond the range: capped, never undefined
        {0.0f, 30000, 2.0f, 0},
    };
    for (const Case& c : cases) {
        // The product is taken in float and in this order, because another order or double
        // precision could land on the other side of a half and round differently.
        const float exact = (c.factor * static_cast<float>(c.base)) * c.multiplier;
        // The capped case skips the recomputation, since converting a float beyond the int range
        // is undefined. For the rest, nearbyint in its default mode rounds halves to even, so this
        // checks the table itself before the code is held to it.
        const int expected = c.expected == 2147483647 ? c.expected : static_cast<int>(std::nearbyint(exact));
        EXPECT_EQ(c.expected, expected) << c.factor << " x " << c.base;
        EXPECT_EQ(c.expected, BallTrigger::ComputeIncome(c.factor, c.base, c.multiplier))
            << c.factor << " x " << c.base;
    }
}

// A real system at top speed: every pass of its balls through its shown rings is credited once.
TEST_F(BallScene, PassesDuringARunningLevelCreditTheExactAmountAndPlayTextAndEffect) {
    BuildLevelWithRows({&OneSidedSystemPrefab()}, {{3, 0, 0, 0, 0, 0, 0, 0}});
    Rings(0).GenerateBallCirclesOnReset({2, 0}); // ring level 2: factor 1.5
    ASSERT_EQ(1, Rings(0).currentBallCircleCount());
    std::vector<int> credits;
    const ListenerId id =
        CurrencyManager::OnCurrencyChanged.AddListener([&](int m) { credits.push_back(m); });

    Seconds(3.0); // not started: nothing is earned
    EXPECT_TRUE(credits.empty());

    StartLevel();
    // Tapping every frame holds the top factor: 360 / (1.7 x 2) = 106 frames a turn, and the
    // ring, 15 degrees ahead the other way, is met after 345 degrees.
    std::vector<int> frames;
    for (int frame = 1; frame <= 330; ++frame) {
        Mover(0).BoostSpeed();
        const std::size_t before = credits.size();
        Frames(1);
        if (credits.size() != before) frames.push_back(frame);
    }
    ASSERT_EQ(3u, credits.size());                         // one per turn, none missed, none doubled
    EXPECT_EQ((std::vector<int>{188, 376, 564}), credits); // 1.5 x 125 = 187.5 -> 188 each
    EXPECT_NEAR(106.0, frames[1] - frames[0], 1.0);
    bool found = false;
    for (const FloatingTexts::Text& t : scene->GetSystem<FloatingTexts>().shown())
        found = found || t.text == "+188";
    EXPECT_TRUE(found);
    // The last pass's effect; the earlier ones went after their second.
    EXPECT_EQ(1u, scene->GetSystem<ParticleBursts>().playing().size());
    CurrencyManager::OnCurrencyChanged.RemoveListener(id);

    // The level is won: the next passes earn nothing.
    LevelManager::isLevelStarted = false;
    EventManager::OnLevelWin.Invoke();
    Seconds(3.0);
    EXPECT_EQ(564, CurrencyManager::CurrentCurrency());
}

TEST_F(BallScene, SpecialBallEarnsItsIncomeTimesRingAndMultiplier) {
    // The saved row is empty, so the special ball is the only one that can earn.
    BuildLevelWithRows({&OneSidedSystemPrefab()}, {{0}});
    Adder(0).AddSpecialBall(60);
    StartLevel();
    EventManager::OnDoubleIncome.Invoke(100.0f);
    // 106 frames are one turn at the top factor, enough for one pass and too short for a second.
    for (int i = 0; i < 106; ++i) {
        Mover(0).BoostSpeed();
        Frames(1);
    }
    EXPECT_EQ(60000, CurrencyManager::CurrentCurrency()); // 1.0 x 30000 x 2, credited once
}

TEST_F(BallScene, ContactWithSomethingElseThanARingDoesNothing) {
    BuildLevelWithRows({&OneSidedSystemPrefab()}, {{1}});
    StartLevel();
    GameObject* post = scene->CreateGameObject("Post");
    post->SetLayer(BallLayers::kRing);
    post->AddComponent<BoxCollider>()->size = Vector3(1, 1, 1);
    post->transform().SetPosition(Slot(0, 0).transform().position());
    Frames(2);
    EXPECT_EQ(0, CurrencyManager::CurrentCurrency());
}

TEST_F(BallScene, RingAnimationFollowsTheRemoteSwitch) {
    for (bool on : {true, false}) {
        BuildLevelWithRows({&OneSidedSystemPrefab()}, {{1}});
        remote->isRingAnimActive = on;
        StartLevel();
        for (int i = 0; i < 106; ++i) {
            Mover(0).BoostSpeed();
            Frames(1);
        }
        GameObject* look = Rings(0).ballCircleList()[0]->CurrentCircleObject();
        EXPECT_EQ(on ? "tr" : "", look->GetComponent<Animator>()->lastTrigger());
        EXPECT_GT(CurrencyManager::CurrentCurrency(), 0);
        CurrencyManager::ResetCurrency();
        level->SetActive(false);
        Object::Destroy(level);
        Frames(1);
    }
}

TEST_F(BallScene, PedalPressedTwiceStillReturnsToItsRest) {
    BuildLevelWithRows({&PedalSystemPrefab()}, {{1}});
    auto* pedal = Rings(0).ballCircleList()[0]->GetComponent<PedalController>();
    Transform& look = Rings(0).ballCircleList()[0]->CurrentCircleObject()->transform();
    const Vector3 rest = look.position();
    EXPECT_LT(Vector3::Distance(rest, pedal->startPos), 1e-5f);
    Rings(0).ballCircleList()[0]->TriggerCircle();
    Frames(3);
    EXPECT_GT(Vector3::Distance(rest, look.position()), 0.1f);
    Rings(0).ballCircleList()[0]->TriggerCircle(); // kills the first press midway
    Frames(30);
    EXPECT_LT(Vector3::Distance(rest, look.position()), 1e-4f);
}

TEST_F(BallScene, TreadleTiltsTheWayItsSystemTurns) {
    BuildLevelWithRows({&SwingingSystemPrefab()}, {{1}});
    BallCircle& ring = *Rings(0).ballCircleList()[0];
    Transform& look = ring.CurrentCircleObject()->transform();
    auto* treadle = ring.GetComponent<TreadleController>();
    Frames(1); // the changer reports its first side at once
    const int first = controller->GetSystemSpeedDirection(0);
    for (int d : {first, -first}) {
        ASSERT_EQ(d, controller->GetSystemSpeedDirection(0));
        ring.TriggerCircle();
        Frames(9); // the 0.15 s tilt has just completed
        const float y = look.localEulerAngles().y;
        EXPECT_NEAR(d > 0 ? 15.0f : 345.0f, y, 0.6f);
        Frames(12);
        EXPECT_NEAR(0.0f, std::fmod(look.localEulerAngles().y + 180.0f, 360.0f) - 180.0f, 0.01f);
        EXPECT_TRUE(treadle->triggerParticle->isPlaying());
        // Flip the system's direction as its changer would.
        Mover(0)
            .gameObject()
            .GetComponentInChildren<BallSpeedDirectionChanger>()
            ->OnSpeedDirectionChange.Invoke();
    }
}

TEST_F(BallScene, WheelBallFiresTheTriggerOfItsSystemsDirection) {
    BuildLevelWithRows({&WheelSystemPrefab()}, {{1}});
    auto* animator = Slot(0, 0).GetComponent<Animator>();
    // Raising the event by hand tests the animation without a contact. The trigger name is "tr"
    // followed by the direction, -1 before the level starts and 1 after.
    Slot(0, 0).GetComponent<BallTrigger>()->OnBallTriggered.Invoke(&Slot(0, 0));
    EXPECT_EQ("tr-1", animator->lastTrigger());
    StartLevel(); // one-sided: the direction becomes +1
    Slot(0, 0).GetComponent<BallTrigger>()->OnBallTriggered.Invoke(&Slot(0, 0));
    EXPECT_EQ("tr1", animator->lastTrigger());
}
