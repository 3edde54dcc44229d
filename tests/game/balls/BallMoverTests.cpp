#include "BallTestScene.h"

#include "engine/Mathf.h"
#include "game/balls/BallSpeedAdjuster.h"
#include "game/balls/BallSpeedBoost.h"
#include "game/balls/BallSpeedDirectionChanger.h"

using namespace orbit;

TEST_F(BallScene, OneSidedSystemStartsAtHalfMaxAndSettlesAtTheMinimum) {
    BuildLevelWithRows({&OneSidedSystemPrefab()}, {{1}});
    BallMover& mover = Mover(0);
    EXPECT_FLOAT_EQ(0.0f, mover.currentSpeedFactor());
    Frames(30);
    EXPECT_FALSE(mover.didLevelStart());
    StartLevel();
    EXPECT_EQ(1, mover.CurrentSpeedDirection());
    EXPECT_FLOAT_EQ(-0.85f, mover.currentSpeedFactor());
    const Quaternion before = mover.transform().localRotation();
    Seconds(5.0);
    EXPECT_FLOAT_EQ(-0.5f, mover.currentSpeedFactor()); // never below the minimum: it never stops
    const float mid = mover.transform().localEulerAngles().z;
    Frames(1);
    // -0.5 x 2 degrees a frame about the hub's axis.
    EXPECT_NEAR(-1.0f, Mathf::DeltaAngle(mid, mover.transform().localEulerAngles().z), 1e-3f);
    EXPECT_GT(Quaternion::Angle(before, mover.transform().localRotation()), 1.0f);
}

TEST_F(BallScene, BoostsClampAtTheMaximumAndPushAZeroFactorUp) {
    BuildLevelWithRows({&SwingingSystemPrefab(), &OneSidedSystemPrefab()}, {{1}, {1}});
    BallMover& swinging = Mover(0);
    swinging.BoostSpeed(); // factor 0: the positive sense
    EXPECT_FLOAT_EQ(1.0f, swinging.currentSpeedFactor());
    for (int i = 0; i < 5; ++i)
        swinging.BoostSpeed();
    EXPECT_FLOAT_EQ(1.7f, swinging.currentSpeedFactor());
    // A one-sided system added during a level: its first clamp lifts 0 to +min.
    BallMover& oneSided = Mover(1);
    oneSided.BoostSpeed();
    EXPECT_FLOAT_EQ(1.0f, oneSided.currentSpeedFactor());
    for (int i = 0; i < 5; ++i)
        oneSided.BoostSpeed();
    EXPECT_FLOAT_EQ(1.7f, oneSided.currentSpeedFactor());
}

TEST_F(BallScene, SwingingFlipBelowTheMinimumJumpsToItOtherwiseFrictionPushes) {
    BuildLevelWithRows({&SwingingSystemPrefab()}, {{1}});
    BallMover& mover = Mover(0);
    mover.changeDirectionFriction() = 0.6f;
    auto& changer = *mover.gameObject().GetComponentInChildren<BallSpeedDirectionChanger>();
    Frames(1); // subscribes (and reports the first side at once: direction -1 -> +1)
    EXPECT_EQ(1, mover.CurrentSpeedDirection());
    EXPECT_FLOAT_EQ(0.5f, mover.currentSpeedFactor()); // 0 was below the minimum: +min
    changer.OnSpeedDirectionChange.Invoke();
    EXPECT_EQ(-1, mover.CurrentSpeedDirection());
    EXPECT_FLOAT_EQ(0.5f - 0.6f, mover.currentSpeedFactor()); // friction push in the new direction
    changer.OnSpeedDirectionChange.Invoke();
    EXPECT_FLOAT_EQ(-0.5f, mover.currentSpeedFactor()); // |-0.1| < min: min with the old sign
}

TEST_F(BallScene, LevelWinAndPreviousLevelFreezeUntilTheNextStart) {
    BuildLevelWithRows({&OneSidedSystemPrefab()}, {{1}});
    StartLevel();
    Frames(10);
    for (const orbit::HeldEvent<>* stop : {&EventManager::OnLevelWin, &EventManager::OnPreviousLevel}) {
        stop->Invoke();
        const Quaternion frozen = Mover(0).transform().localRotation();
        const float factor = Mover(0).currentSpeedFactor();
        Frames(30);
        EXPECT_EQ(0.0f, Quaternion::Angle(frozen, Mover(0).transform().localRotation()));
        EXPECT_EQ(factor, Mover(0).currentSpeedFactor()); // keeps its factor
        StartLevel();
        Frames(1);
        EXPECT_GT(Quaternion::Angle(frozen, Mover(0).transform().localRotation()), 0.5f);
    }
    // A system switched on during the running level spins at once.
    controller->AddNewBallSystem();
    EXPECT_FALSE(controller->CanAddBallSystem());
}

TEST_F(BallScene, AutoBoostRunGivesOneBoostAPaceAndIgnoresTaps) {
    BuildLevelWithRows({&SwingingSystemPrefab()}, {{1}});
    auto* boost = scene->CreateGameObject("BallSpeedBoost")->AddComponent<BallSpeedBoost>();
    locator->ballSpeedBoostManager = boost;
    remote->autoBoostDuration = 1.0f;
    remote->rotateBoostValue = 0.001f; // small steps, far from the bounds
    Mover(0).gameObject().SetActive(false);
    Mover(0).gameObject().SetActive(true); // re-reads the remote values
    Frames(1); // the changer's first report, out of the way; the level never started: no push
    const float start = Mover(0).currentSpeedFactor();
    boost->StartAutoSpeedBoost();
    EXPECT_TRUE(boost->isAutoBoost);
    EXPECT_FLOAT_EQ(start + 0.001f, Mover(0).currentSpeedFactor()); // the first boost at once
    boost->IncreaseSpeed();                                         // taps are ignored during the run
    EXPECT_FLOAT_EQ(start + 0.001f, Mover(0).currentSpeedFactor());
    int frames = 0;
    while (boost->isAutoBoost && frames < 600) {
        Frames(1);
        ++frames;
    }
    EXPECT_FALSE(boost->isAutoBoost);
    // 1 / 0.2 = 5 boosts, one every 0.2 s (to the frame), then the run ends.
    EXPECT_GE(frames, 60);
    EXPECT_LE(frames, 66);
    EXPECT_NEAR(start + 0.005f, Mover(0).currentSpeedFactor(), 1e-6f);
    boost->IncreaseSpeed(); // a tap after the run boosts again
    EXPECT_NEAR(start + 0.006f, Mover(0).currentSpeedFactor(), 1e-6f);
}

TEST(BallSpeedAdjuster, ScalesTheTimeScaleBothWays) {
    Time::Reset();
    Scene scene;
    auto* adjuster = scene.CreateGameObject("Adjuster")->AddComponent<BallSpeedAdjuster>();
    adjuster->speedIncreaseFactor() = 1.5f;
    adjuster->IncreaseSpeed();
    EXPECT_FLOAT_EQ(1.5f, Time::timeScale());
    adjuster->DecreaseSpeed();
    EXPECT_NEAR(1.0f, Time::timeScale(), 1e-6f);
    Time::Reset();
}
