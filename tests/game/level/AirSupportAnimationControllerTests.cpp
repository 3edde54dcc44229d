/*
 * Plays the arrive, idle and return animations of one air support object and checks where each
 * leaves it. The fixture sets a start position, poses, durations and a path, then Seconds() ticks
 * the scene at 60 frames per second to move the tweens on.
 */
#include "game/level/AirSupportAnimationController.h"

#include <gtest/gtest.h>

#include "support/VectorExpect.h"

#include "engine/Scene.h"
#include "engine/tween/Tweens.h"
#include "tests/support/FreshWorldTest.h"

using namespace orbit;

namespace {

class AirSupportTest : public FreshWorldTest {
protected:
    void SetUp() override {
        GameObject* go = scene.CreateGameObject("AirSupport");
        air = go->AddComponent<AirSupportAnimationController>();
        air->startPos() = Vector3(3, 1, 8);
        air->idleRotation() = Vector3(0, 20, 0);
        air->returnRotation() = Vector3(0, 40, 10);
        air->arriveAnimDuration = 1.0f;
        air->returnAnimDuration = 1.5f;
        // The path ends at the origin, where the arrival also ends, so the hover can repeat from
        // there.
        air->path = {Vector3(1, 0, 0), Vector3(1, 1, 0), Vector3(0, 1, 0), Vector3(0, 0, 0)};
        air->pathType = PathType::Linear;
        go->transform().SetLocalPosition(air->startPos());
    }
    void Seconds(double s) {
        // Adding a half rounds to the nearest tick, so a product just under a whole number does
        // not lose one: 1.1 s gives 66 ticks.
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i)
            scene.Tick(1.0 / 60);
    }
    Scene scene;
    AirSupportAnimationController* air = nullptr;
};

TEST_F(AirSupportTest, ArrivesAtTheOriginInItsHoverPose) {
    Tween last = air->StartArriveAnimation();
    EXPECT_TRUE(last.IsActive());
    // A little longer than the arrival of 1.0 s, so the tween must have ended.
    Seconds(1.1);
    EXPECT_FALSE(last.IsActive());
    ExpectNear(Vector3::Zero(), air->transform().localPosition());
    // Measured as the angle between rotations, since different Euler angles can describe the same
    // pose.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(air->idleRotation()), air->transform().localRotation()),
                0.0f, 0.1f);
}

TEST_F(AirSupportTest, HoversAlongThePathUntilKilled) {
    air->transform().SetLocalPosition(Vector3::Zero());
    Tween idle = air->StartIdleAnimation();
    EXPECT_EQ(idle, air->idleAnim());
    // Two and a half passes: a tween that played once would be over by now.
    Seconds(AirSupportAnimationController::kIdlePassSeconds * 2.5);
    EXPECT_TRUE(air->idleAnim().IsActive()) << "loops endlessly";
    air->idleAnim().Kill();
    const Vector3 at = air->transform().localPosition();
    Seconds(1.0);
    // Exact equality is right here, as nothing may move the object after the kill.
    EXPECT_EQ(air->transform().localPosition(), at);
}

TEST_F(AirSupportTest, LeavesToTheStartMirroredInDepth) {
    Tween last = air->StartReturnAnimation();
    Seconds(1.6);
    EXPECT_FALSE(last.IsActive());
    // Only the depth changes sign against the start (3, 1, 8).
    ExpectNear(Vector3(3, 1, -8), air->transform().localPosition());
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(air->returnRotation()), air->transform().localRotation()),
                0.0f, 0.1f);
}

TEST_F(AirSupportTest, MirroringFlipsLeftAndRightAndTwiceRestores) {
    // The position flips in x and the rotations in y; the roll of 10 in returnRotation stays.
    air->MirrorAnimations();
    EXPECT_EQ(air->GetStartPosition(), Vector3(-3, 1, 8));
    EXPECT_EQ(air->idleRotation(), Vector3(0, -20, 0));
    EXPECT_EQ(air->returnRotation(), Vector3(0, -40, 10));
    air->MirrorAnimations();
    EXPECT_EQ(air->GetStartPosition(), Vector3(3, 1, 8));
    EXPECT_EQ(air->idleRotation(), Vector3(0, 20, 0));
    EXPECT_EQ(air->returnRotation(), Vector3(0, 40, 10));
}

} // namespace
