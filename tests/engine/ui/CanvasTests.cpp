/*
 * Checks how a canvas turns the screen size into a scale factor, a canvas size and a world pose.
 * The first test calls the pure scale function with a 1080x1920 reference; the others build a real
 * canvas and read the results back. Screen size is global state, so those tests create a fresh
 * engine world first and then set the size. Their scenes sit in an inner scope or loop body, so
 * each scene is destroyed before the world it was built in.
 */
#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/FreshEngineWorld.h"

using namespace orbit;

namespace {

TEST(Canvas, ScaleFactorByMatchMode) {
    struct Case {
        const char* what;
        Vector2 screen;
        ScreenMatchMode mode;
        float match;
        float scale;
    };
    // Per-axis ratios are screen over reference. For 1920x1080 they are 1.778 and 0.5625: Expand
    // takes the smaller, Shrink the larger. The halfway case has ratios 2 and 0.5, whose geometric
    // mean is 1; an arithmetic mean would give 1.25 and fail.
    const Case cases[] = {
        {"reference size", {1080, 1920}, ScreenMatchMode::Expand, 0, 1.0f},
        {"expand, tall phone keeps width", {1080, 2400}, ScreenMatchMode::Expand, 0, 1.0f},
        {"expand, landscape window fits height", {1920, 1080}, ScreenMatchMode::Expand, 0, 0.5625f},
        {"shrink, landscape window fills width", {1920, 1080}, ScreenMatchMode::Shrink, 0, 1920.0f / 1080.0f},
        {"match width", {540, 1200}, ScreenMatchMode::MatchWidthOrHeight, 0, 0.5f},
        {"match height", {540, 1200}, ScreenMatchMode::MatchWidthOrHeight, 1, 0.625f},
        {"match halfway is the geometric mean", {2160, 960}, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(c.scale, Canvas::ComputeScaleFactor(c.screen, {1080, 1920}, c.mode, c.match), 1e-5f);
    }
}

TEST(Canvas, RootCanvasPutsWorldSpaceInScreenPixels) {
    FreshEngineWorld world;
    Screen::SetSize(540, 960);
    {
        Scene scene;
        GameObject* go = scene.CreateGameObject("Canvas");
        auto* canvas = go->AddComponent<Canvas>(); // adds its own RectTransform
        ASSERT_NE(nullptr, go->GetComponent<RectTransform>());
        // No Update has run yet, so adding the component must already lay the canvas out: 540/1080
        // gives scale 0.5, and the position is the screen centre in pixels.
        EXPECT_EQ(Vector3(270, 480, 0), go->transform().position());
        EXPECT_EQ(Vector3(0.5f, 0.5f, 1), go->transform().localScale());
        EXPECT_EQ(Vector2(1080, 1920), canvas->canvasSize());

        GameObject* nestedGo = scene.CreateGameObject("Nested", go);
        auto* nested = nestedGo->AddComponent<Canvas>();
        EXPECT_FALSE(nested->isRootCanvas());
        EXPECT_EQ(canvas, nested->rootCanvas());
    }
}

TEST(Canvas, LayoutFollowsEveryChangeOfScreenOrSettings) {
    FreshEngineWorld world;
    Screen::SetSize(540, 960);
    {
        Scene scene;
        auto* canvas = scene.CreateGameObject("Canvas")->AddComponent<Canvas>();
        canvas->turnWithScreen = false; // the turn has its own test
        const Transform& pose = canvas->transform();
        struct Step {
            const char* what;
            int width, height;
            Vector2 reference;
            ScreenMatchMode mode;
            float match;
            float scale;
        };
        // Steps run in order on one canvas, so each starts from the state the previous one left.
        // In the fourth, 1080x960 over 540x960 has ratios 2 and 1; Shrink picks 2, and the last
        // step's full height weight then picks 1.
        const Step steps[] = {
            {"nothing changed", 540, 960, {1080, 1920}, ScreenMatchMode::Expand, 0, 0.5f},
            {"reference resolution", 540, 960, {540, 960}, ScreenMatchMode::Expand, 0, 1.0f},
            {"screen size", 1080, 1920, {540, 960}, ScreenMatchMode::Expand, 0, 2.0f},
            {"match mode", 1080, 960, {540, 960}, ScreenMatchMode::Shrink, 0, 2.0f},
            {"match weight", 1080, 960, {540, 960}, ScreenMatchMode::MatchWidthOrHeight, 1, 1.0f},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            Screen::SetSize(step.width, step.height);
            canvas->referenceResolution = step.reference;
            canvas->screenMatchMode = step.mode;
            canvas->matchWidthOrHeight = step.match;
            canvas->Update();
            EXPECT_NEAR(step.scale, pose.localScale().x, 1e-5f);
            EXPECT_EQ(Vector3(step.width * 0.5f, step.height * 0.5f, 0), pose.position());
        }
    }
}

TEST(Canvas, ReferenceTurnsWithTheScreen) {
    FreshEngineWorld world;
    struct Case {
        const char* what;
        int width, height;
        bool turn;
        float scale;
        Vector2 size;
        bool wide;
    };
    // Turning swaps the reference to 1920x1080 when the screen is wider than tall. At 2560x1080
    // the ratios are 1.333 and 1, so the scale is 1 and the canvas becomes 2560 wide. Without
    // turning, 960x540 scales by 0.28125, giving a canvas about 3413 wide, and wide() stays false
    // although the screen is landscape.
    const Case cases[] = {
        {"upright phone", 540, 960, true, 0.5f, {1080, 1920}, false},
        {"phone held sideways keeps the upright sizes", 960, 540, true, 0.5f, {1920, 1080}, true},
        {"21:9 window: the spare width goes to the sides", 2560, 1080, true, 1.0f, {2560, 1080}, true},
        {"square screen counts as upright", 1080, 1080, true, 1080.0f / 1920.0f, {1920, 1920}, false},
        {"not turning: the portrait reference fits the height",
         960,
         540,
         false,
         540.0f / 1920.0f,
         {960 * 1920.0f / 540.0f, 1920},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Screen::SetSize(c.width, c.height);
        Scene scene;
        auto* canvas = scene.CreateGameObject("Canvas")->AddComponent<Canvas>();
        canvas->turnWithScreen = c.turn;
        // The flag is set after the canvas was added, so a further layout pass is needed before
        // reading results.
        canvas->Update();
        EXPECT_NEAR(c.scale, canvas->scaleFactor(), 1e-5f);
        EXPECT_NEAR(c.size.x, canvas->canvasSize().x, 0.5f);
        EXPECT_NEAR(c.size.y, canvas->canvasSize().y, 0.5f);
        EXPECT_EQ(c.wide, canvas->wide());
    }
}

} // namespace
