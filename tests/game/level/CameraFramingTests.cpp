/*
 * Checks the camera position that fits a set of points into a part of the screen, and the flight
 * to a new framing when a level gains a ball system. The first test projects the points itself
 * with Viewport(), so it does not depend on the camera code to judge the result. The second runs a
 * built level and samples the camera's position over time.
 */
#include "game/level/CameraFraming.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Camera.h"
#include "engine/Quaternion.h"
#include "game/level/CameraZoom.h"
#include "tests/game/level/LevelFixture.h"

using orbit::Quaternion;
using orbit::Rect;
using orbit::Vector3;

namespace {

// Where a point lands on the screen, as fractions (origin bottom-left), for a camera at `at`
// looking along `rotation`.
orbit::Vector2 Viewport(const Vector3& point, const Vector3& at, const Quaternion& rotation, float fovY,
                        float aspect) {
    // Into the camera's own space: x to the right, y up, z the depth ahead. The point has to lie
    // in front of the camera, as z is divided by below.
    const Vector3 p = Quaternion::Inverse(rotation) * (point - at);
    const float tanY = std::tan(fovY * 0.5f * 3.14159265f / 180.0f);
    // With a field of view of 60 degrees tanY is about 0.577, so at depth 10 a point 5.77 above
    // the axis lands at y = 1, the top edge. The aspect widens or narrows x alone.
    return {0.5f + 0.5f * p.x / (p.z * tanY * aspect), 0.5f + 0.5f * p.y / (p.z * tanY)};
}

TEST(CameraFraming, FitPositionPutsEveryPointInsideTheViewportAndTouchesItsTightSide) {
    // The last point lies deeper than the others, so perspective matters even without a rotation.
    const std::vector<Vector3> points = {{-6, 0, 0}, {6, 0, 0}, {0, 5, 0}, {0, -5, 2}};
    struct Case {
        Quaternion rotation;
        float aspect;
        Rect viewport;
    };
    const Case cases[] = {
        {Quaternion::Euler(0, 0, 0), 9.0f / 16.0f, Rect::MinMax(0.0f, 0.0f, 1.0f, 1.0f)},
        {Quaternion::Euler(25, 0, 0), 9.0f / 19.5f, Rect::MinMax(0.05f, 0.2f, 0.95f, 0.85f)},
        {Quaternion::Euler(10, 30, 0), 3.0f / 4.0f, Rect::MinMax(0.02f, 0.15f, 0.98f, 0.9f)},
    };
    for (const Case& c : cases) {
        const Vector3 at = CameraFraming::FitPosition(c.rotation, points, 60.0f, c.aspect, c.viewport);
        // Each extreme starts at the opposite edge, so the first point on the screen replaces it.
        float left = 1, right = 0, bottom = 1, top = 0;
        for (const Vector3& p : points) {
            const orbit::Vector2 v = Viewport(p, at, c.rotation, 60.0f, c.aspect);
            left = std::min(left, v.x), right = std::max(right, v.x);
            bottom = std::min(bottom, v.y), top = std::max(top, v.y);
        }
        EXPECT_GE(left, c.viewport.xMin() - 1e-3f);
        EXPECT_LE(right, c.viewport.xMax() + 1e-3f);
        EXPECT_GE(bottom, c.viewport.yMin() - 1e-3f);
        EXPECT_LE(top, c.viewport.yMax() + 1e-3f);
        // As near as it can be: the content spans the viewport's width or its height.
        const bool fillsWidth = right - left > c.viewport.width - 1e-3f;
        const bool fillsHeight = top - bottom > c.viewport.height - 1e-3f;
        // One of the two is enough: the tighter direction decides the distance and the other may
        // have room left.
        EXPECT_TRUE(fillsWidth || fillsHeight);
    }
}

class CameraFramingLevel : public LevelGameTest {};

TEST_F(CameraFramingLevel, ANewSystemIsFlownToAndTheZoomFollows) {
    BuildGame();
    locator->levelManager->LoadLevel(2);
    Frames(2);
    orbit::Camera* camera = orbit::Camera::main();
    ASSERT_NE(camera, nullptr);
    // Noted before the second system is added, as the start of the flight.
    const Vector3 framedOne = camera->transform().position();
    BallSystemController::Instance()->AddNewBallSystem();
    Frames(2);
    const Vector3 onTheWay = camera->transform().position();
    Seconds(1.0);
    const Vector3 framedTwo = camera->transform().position();
    Seconds(1.0);
    // Exactly the same position a second later: the flight was over, not just slow.
    EXPECT_EQ(camera->transform().position(), framedTwo) << "settled";
    // Two systems need the camera farther away; it moved there gradually.
    const float step = Vector3::Distance(framedOne, onTheWay),
                whole = Vector3::Distance(framedOne, framedTwo);
    // The whole way must be a real distance, or the next two checks would say little. If it is 4,
    // the first two frames may cover more than 0 but less than 2.
    EXPECT_GT(whole, 1.0f);
    EXPECT_GT(step, 0.0f);
    EXPECT_LT(step, whole * 0.5f);
    // Drags zoom about the new framing.
    auto* zoom = scene->FindObjectOfType<CameraZoom>(true);
    ASSERT_NE(zoom, nullptr);
    const Vector3 local = camera->transform().localPosition();
    // The far end of the zoom is scaled from the new local position: with a ratio of 0.5, a camera
    // at (0, 0, -10) can go back to (0, 0, -15). A zoom still tied to the old framing would miss
    // this.
    EXPECT_LT(Vector3::Distance(zoom->mostFarPosition(), local * (1 + zoom->zoomRatio())), 1e-3f);
}

} // namespace
