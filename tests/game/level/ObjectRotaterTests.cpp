/*
 * Checks a component that turns its object endlessly by a tween, where the vector gives the full
 * turns about each axis during one tour of 4.5 seconds. Enabling the object starts the turning,
 * and disabling it stops the tween and restores the starting rotation. Angles are compared after
 * whole frames, hence the tolerances.
 */
#include "game/level/ObjectRotater.h"

#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/tween/Tweens.h"
#include "tests/support/FreshWorldTest.h"

using namespace orbit;

namespace {

void Seconds(Scene& scene, double s) {
    // Rounds to the nearest frame: 4.5 / 4 s is 67.5 frames and becomes 68, which at 80 degrees a
    // second turns 90.67 degrees instead of 90.
    const int frames = static_cast<int>(s * 60 + 0.5);
    for (int i = 0; i < frames; ++i)
        scene.Tick(1.0 / 60);
}

float AngleBetween(const Quaternion& a, const Quaternion& b) {
    return Quaternion::Angle(a, b);
}

class ObjectRotaterTest : public FreshWorldTest {
protected:
    ObjectRotater* Make(Vector3 startEuler, Vector3 rotateVector) {
        GameObject* go = scene.CreateGameObject("Propeller");
        // Kept inactive until the vector is set, so that enabling starts the turn with the
        // finished values.
        go->SetActive(false);
        go->transform().SetLocalEulerAngles(startEuler);
        auto* r = go->AddComponent<ObjectRotater>();
        r->rotateVector = rotateVector;
        go->SetActive(true);
        return r;
    }
    Scene scene;
};

TEST_F(ObjectRotaterTest, DefaultsMakeOneTurnAboutXEveryTourDuration) {
    ObjectRotater* r = Make(Vector3(0, 30, 0), Vector3(1, 0, 0));
    EXPECT_FLOAT_EQ(r->oneTourDuration, 4.5f);
    const Quaternion start = r->transform().localRotation();
    Seconds(scene, 4.5 / 4);
    EXPECT_NEAR(AngleBetween(start, r->transform().localRotation()), 90.0f, 1.5f);
    Seconds(scene, 4.5 / 4);
    EXPECT_NEAR(AngleBetween(start, r->transform().localRotation()), 180.0f, 1.5f);
    Seconds(scene, 4.5 / 2);
    EXPECT_NEAR(AngleBetween(start, r->transform().localRotation()), 0.0f, 1.5f)
        << "a tour ends where it began";
    Seconds(scene, 4.5 / 4);
    // The rounding adds up: 339 frames have passed and a tour takes 270, so the second tour is 69
    // frames in, at 92 degrees. That needs the wider tolerance.
    EXPECT_NEAR(AngleBetween(start, r->transform().localRotation()), 90.0f, 3.0f)
        << "and the next one follows";
}

TEST_F(ObjectRotaterTest, TwoTurnsAboutYPerTour) {
    ObjectRotater* r = Make(Vector3::Zero(), Vector3(0, 2, 0));
    Seconds(scene, 4.5 / 8);
    EXPECT_NEAR(r->transform().localEulerAngles().y, 90.0f, 1.5f);
    Seconds(scene, 4.5 / 8);
    EXPECT_NEAR(r->transform().localEulerAngles().y, 180.0f, 1.5f);
}

// The tilted start matters: snapping back to no rotation at all would fail here.
TEST_F(ObjectRotaterTest, DisabledItSnapsBackAndStopsTurning) {
    ObjectRotater* r = Make(Vector3(10, 20, 30), Vector3(1, 0, 0));
    const Quaternion start = r->transform().localRotation();
    Seconds(scene, 2.0);
    ASSERT_GT(AngleBetween(start, r->transform().localRotation()), 10.0f);
    r->gameObject().SetActive(false);
    // Compared exactly, since the stored start is put back and not reached by turning.
    EXPECT_EQ(r->transform().localRotation(), start);
    EXPECT_FALSE(Tweens::IsTweening(r->transform()));
    Seconds(scene, 1.0);
    EXPECT_EQ(r->transform().localRotation(), start);
    // Enabled again, it turns from where it rests.
    r->gameObject().SetActive(true);
    Seconds(scene, 4.5 / 4);
    EXPECT_NEAR(AngleBetween(start, r->transform().localRotation()), 90.0f, 1.5f);
}

} // namespace
