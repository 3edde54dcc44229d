#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LandscapePose.h"
#include "engine/ui/RectTransform.h"
#include "support/FreshEngineWorld.h"

using namespace orbit;

namespace {

void ExpectRect(const Rect& expected, const Rect& actual) {
    EXPECT_NEAR(expected.x, actual.x, 1e-2f);
    EXPECT_NEAR(expected.y, actual.y, 1e-2f);
    EXPECT_NEAR(expected.width, actual.width, 1e-2f);
    EXPECT_NEAR(expected.height, actual.height, 1e-2f);
}

class LandscapePoseLayout : public ::testing::Test {
protected:
    // A bar across the top of an upright screen that becomes a column at the right edge when the
    // screen is wider than tall, holding a button 20 units under its top edge.
    void Build() {
        GameObject* root = scene.CreateGameObject("Canvas");
        RectTransform::Of(*root);
        canvas = root->AddComponent<Canvas>();
        GameObject* barObject = scene.CreateGameObject("Bar", root);
        bar = &RectTransform::Of(*barObject);
        bar->SetAnchors({0, 1}, {1, 1});
        bar->SetPivot({0.5f, 1});
        bar->SetSizeDelta({0, 200});
        bar->SetAnchoredPosition({0, -40});
        GameObject* buttonObject = scene.CreateGameObject("Button", barObject);
        button = &RectTransform::Of(*buttonObject);
        button->SetAnchors({0.5f, 1}, {0.5f, 1});
        button->SetSizeDelta({100, 100});
        button->SetAnchoredPosition({0, -70});
        RectPose column = RectPose::At({1, 0.5f}, {300, 900}, {-200, 0}, 0.5f);
        LandscapePose::Set(*barObject, column);
    }

    FreshEngineWorld world;
    Scene scene;
    Canvas* canvas = nullptr;
    RectTransform* bar = nullptr;
    RectTransform* button = nullptr;
};

TEST_F(LandscapePoseLayout, TurningTheScreenSwapsTheLayoutsBothWays) {
    struct Step {
        const char* what;
        int width, height;
        Rect bar;    // canvas units, without the pose's scale
        float scale; // of the bar
    };
    const Step steps[] = {
        {"upright", 540, 960, {0, 1680, 1080, 200}, 1.0f},
        {"sideways", 960, 540, {1920 - 200 - 150, 540 - 450, 300, 900}, 0.5f},
        {"a wider window: the column follows its anchor",
         1280,
         540,
         {2560 - 200 - 150, 540 - 450, 300, 900},
         0.5f},
        {"upright again", 540, 1200, {0, 2400 - 240, 1080, 200}, 1.0f},
    };
    Screen::SetSize(540, 960);
    Build();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        Screen::SetSize(step.width, step.height);
        canvas->Update();
        const Rect r = bar->rect();
        const Vector3 pivot = bar->transform().localPosition();
        const Vector2 size = canvas->canvasSize();
        // The bar's rectangle in canvas units from the bottom-left corner, from its own rect and pivot.
        ExpectRect(step.bar, Rect(pivot.x + size.x / 2 + r.x, pivot.y + size.y / 2 + r.y, r.width, r.height));
        EXPECT_NEAR(step.scale, bar->transform().localScale().x, 1e-6f);
        // The child keeps its place under the bar's top edge in both layouts.
        EXPECT_EQ(Vector2(0, -70), button->anchoredPosition());
    }
}

TEST_F(LandscapePoseLayout, APoseGivenOnASidewaysScreenIsTakenAtOnce) {
    Screen::SetSize(960, 540);
    Build();
    EXPECT_TRUE(canvas->wide());
    EXPECT_EQ(Vector2(1, 0.5f), bar->anchorMin());
    EXPECT_EQ(Vector2(300, 900), bar->sizeDelta());
    // The upright layout is the one the object was built with.
    Screen::SetSize(540, 960);
    canvas->Update();
    EXPECT_EQ(Vector2(0, 1), bar->anchorMin());
    EXPECT_EQ(Vector2(1, 1), bar->anchorMax());
    EXPECT_EQ(Vector2(0, -40), bar->anchoredPosition());
}

} // namespace
