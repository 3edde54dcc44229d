/*
 * Checks how a RectTransform turns anchors, pivot, size delta and anchored position into a
 * rectangle, in canvas units and in screen pixels. Tests build a canvas, hang rectangles from it
 * with MakeRect and compare the results with numbers worked out by hand. The canvas measures 1080
 * by 1920 units except in the test that gives the screen a taller shape. Some tests go the other
 * way, from a transform position or a screen point to local coordinates.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/FreshEngineWorld.h"

using namespace orbit;

namespace {

struct Layout {
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
};

// The setters run after Of has given the new object its RectTransform. The reference points into
// an object of the scene, so it must not be used after the scene is gone.
RectTransform& MakeRect(Scene& scene, GameObject* parent, const Layout& l, const char* name = "Rect") {
    GameObject* go = scene.CreateGameObject(name, parent);
    RectTransform& rt = RectTransform::Of(*go);
    rt.SetAnchors(l.anchorMin, l.anchorMax);
    rt.SetPivot(l.pivot);
    rt.SetSizeDelta(l.sizeDelta);
    rt.SetAnchoredPosition(l.anchoredPosition);
    return rt;
}

void ExpectRect(const Rect& expected, const Rect& actual) {
    EXPECT_NEAR(expected.x, actual.x, 1e-3f);
    EXPECT_NEAR(expected.y, actual.y, 1e-3f);
    EXPECT_NEAR(expected.width, actual.width, 1e-3f);
    EXPECT_NEAR(expected.height, actual.height, 1e-3f);
}

class RectTransformLayout : public ::testing::Test {
protected:
    GameObject* MakeCanvas() {
        GameObject* go = scene.CreateGameObject("Canvas");
        RectTransform::Of(*go);
        go->AddComponent<Canvas>();
        return go;
    }
    // Declared before the scene so that it is built first and destroyed last; the scene lives
    // entirely inside the fresh world.
    FreshEngineWorld world;
    Scene scene;
};

TEST_F(RectTransformLayout, ChildRectFollowsAnchorsPivotAndSize) {
    struct Case {
        const char* what;
        Layout layout;
        Rect canvasRect;
    };
    // Stretched: the anchors span 1080 by 1920 and the delta takes off 40 and 60, leaving 1040 by
    // 1860 with insets of 20 and 30. Top-right: the pivot corner lies at 1080 - 24 = 1056 and 1920
    // - 36 = 1884, so a 300 by 120 rectangle starts at 756, 1764.
    const Case cases[] = {
        {"centred", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {10, 20}}, {450, 930, 200, 100}},
        {"stretched with insets", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -60}, {0, 0}}, {20, 30, 1040, 1860}},
        {"top-right corner", {{1, 1}, {1, 1}, {1, 1}, {300, 120}, {-24, -36}}, {756, 1764, 300, 120}},
        {"bottom strip", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 240}, {0, 50}}, {0, 50, 1080, 240}},
        {"pivot left of a centred anchor",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {100, 100}, {0, 0}},
         {540, 910, 100, 100}},
    };
    GameObject* canvas = MakeCanvas();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform& rt = MakeRect(scene, canvas, c.layout);
        ExpectRect(c.canvasRect, rt.GetCanvasRect());
        EXPECT_NEAR(c.layout.anchoredPosition.x, rt.anchoredPosition().x, 1e-3f);
        EXPECT_NEAR(c.layout.anchoredPosition.y, rt.anchoredPosition().y, 1e-3f);
    }
}

TEST_F(RectTransformLayout, NestedChildAnchorsToItsParentsRectangle) {
    GameObject* canvas = MakeCanvas();
    RectTransform& panel = MakeRect(scene, canvas, {{0, 0}, {0, 0}, {0, 0}, {400, 300}, {100, 200}}, "Panel");
    RectTransform& badge =
        MakeRect(scene, &panel.gameObject(), {{1, 1}, {1, 1}, {1, 1}, {50, 50}, {-10, -10}}, "Badge");
    RectTransform& fill =
        MakeRect(scene, &panel.gameObject(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}}, "Fill");
    // The panel covers 100 to 500 across and 200 to 500 up, so the badge's top-right corner is at
    // 490, 490 and its 50 units start at 440.
    ExpectRect({440, 440, 50, 50}, badge.GetCanvasRect());
    ExpectRect({110, 210, 380, 280}, fill.GetCanvasRect());

    // Growing the parent moves the anchored child and stretches the stretched one.
    panel.SetSizeDelta({600, 300});
    ExpectRect({640, 440, 50, 50}, badge.GetCanvasRect());
    ExpectRect({110, 210, 580, 280}, fill.GetCanvasRect());
}

TEST_F(RectTransformLayout, PivotAndAnchorChangesKeepTheAnchoredPosition) {
    GameObject* canvas = MakeCanvas();
    RectTransform& rt =
        MakeRect(scene, canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {30, 40}});
    rt.SetPivot({0, 0});
    EXPECT_EQ(Vector2(30, 40), rt.anchoredPosition());
    // The same offset of 30, 40 from the canvas centre 540, 960 now places the corner instead of
    // the middle, so the rectangle moves by half its size.
    ExpectRect({570, 1000, 100, 100}, rt.GetCanvasRect());
    rt.SetAnchors({0, 0}, {0, 0});
    EXPECT_EQ(Vector2(30, 40), rt.anchoredPosition());
    ExpectRect({30, 40, 100, 100}, rt.GetCanvasRect());
}

TEST_F(RectTransformLayout, TransformAndAnchoredPositionAreOnePosition) {
    GameObject* canvas = MakeCanvas();
    RectTransform& rt = MakeRect(scene, canvas, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {200, 300}});
    // World space under a canvas is screen pixels: the pivot's pixel.
    EXPECT_NEAR(200.0f, rt.transform().position().x, 1e-3f);
    EXPECT_NEAR(300.0f, rt.transform().position().y, 1e-3f);
    // At scale 1 with anchors in the bottom-left corner, pixels and anchored units have the same
    // numbers.
    rt.transform().SetPosition({250, 330, 0});
    EXPECT_NEAR(250.0f, rt.anchoredPosition().x, 1e-3f);
    EXPECT_NEAR(330.0f, rt.anchoredPosition().y, 1e-3f);
}

TEST_F(RectTransformLayout, SmallerScreenScalesPixelsButNotCanvasUnits) {
    Screen::SetSize(540, 960);
    GameObject* canvas = MakeCanvas();
    EXPECT_FLOAT_EQ(0.5f, canvas->GetComponent<Canvas>()->scaleFactor());
    RectTransform& rt = MakeRect(scene, canvas, {{1, 0}, {1, 0}, {1, 0}, {200, 100}, {-20, 40}});
    // The right edge is at 1080 - 20 = 1060 and the left at 860; in pixels each value is halved.
    ExpectRect({860, 40, 200, 100}, rt.GetCanvasRect());
    ExpectRect({430, 20, 100, 50}, rt.GetWorldRect());
}

TEST_F(RectTransformLayout, ScreenResizeKeepsAnchoredPositions) {
    GameObject* canvas = MakeCanvas();
    RectTransform& top =
        MakeRect(scene, canvas, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {400, 100}, {0, -50}}, "Top");
    RectTransform& panel = MakeRect(scene, canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, "Panel");
    RectTransform& inner =
        MakeRect(scene, &panel.gameObject(), {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {10, 10}, {0, -5}}, "Inner");

    Screen::SetSize(1080, 2400); // a taller phone: Expand keeps the width, the canvas grows taller
    // The tick lets the canvas take up the new screen size before the rectangles are read.
    scene.Tick(1.0 / 60);
    EXPECT_EQ(Vector2(0, -50), top.anchoredPosition());
    ExpectRect({340, 2250, 400, 100}, top.GetCanvasRect());
    ExpectRect({0, 0, 1080, 2400}, panel.GetCanvasRect());
    ExpectRect({535, 2385, 10, 10}, inner.GetCanvasRect());
}

TEST_F(RectTransformLayout, SetSizeWithCurrentAnchorsGivesThatSize) {
    GameObject* canvas = MakeCanvas();
    RectTransform& rt = MakeRect(scene, canvas, {{0.25f, 0}, {0.75f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    // The anchors span 540 by 1920 units, so the size delta has to become -440 across and -1870 up
    // to reach 100 by 50.
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 50);
    EXPECT_NEAR(100.0f, rt.rect().width, 1e-3f);
    EXPECT_NEAR(50.0f, rt.rect().height, 1e-3f);
}

TEST_F(RectTransformLayout, ScreenPointToLocalPointHonoursScaleAndRotation) {
    Screen::SetSize(540, 960);
    GameObject* canvas = MakeCanvas();
    RectTransform& rt =
        MakeRect(scene, canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}});
    rt.transform().SetLocalEulerAngles({0, 0, 90});
    Vector2 local;
    // 10 pixels above the centre is 20 canvas units along the rotated x axis.
    ASSERT_TRUE(RectTransform::ScreenPointToLocalPointInRectangle(rt, {270, 490}, nullptr, local));
    // Only the distance is checked; the sign of x is left open.
    EXPECT_NEAR(20.0f, std::fabs(local.x), 1e-3f);
    EXPECT_NEAR(0.0f, local.y, 1e-3f);
    // Turned by 90 degrees, the 200 side stands upright: 45 pixels are 90 units, inside its half
    // of 100 but past the other side's half of 50.
    EXPECT_TRUE(RectTransform::RectangleContainsScreenPoint(rt, {270, 960 / 2 + 45})); // within the 200 side
    EXPECT_FALSE(RectTransform::RectangleContainsScreenPoint(rt, {270 + 45, 480}));    // beyond the 100 side
}

TEST_F(RectTransformLayout, ZeroScaleContainsNothing) {
    GameObject* canvas = MakeCanvas();
    RectTransform& rt =
        MakeRect(scene, canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}});
    rt.transform().SetLocalScale(Vector3::Zero()); // a pop-up scaled in from nothing
    // The point is the rectangle's own centre, which would be a hit at full scale; a zero scale
    // cannot be inverted to bring the point into local space.
    EXPECT_FALSE(RectTransform::RectangleContainsScreenPoint(rt, {540, 960}));
}

} // namespace
