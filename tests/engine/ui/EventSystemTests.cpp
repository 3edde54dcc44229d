/*
 * Exercises the path from a screen point to a UI reaction: finding the top-most graphic, resolving
 * it to a button, and turning pointer presses and releases into clicks or focus. The fixture
 * builds a scene with one canvas, and its buttons append their names to a shared click list that
 * tests compare. Some tests query the event system directly with a point. Others set the pointer
 * and then run Frame(), because pointer changes take effect only when a new input frame begins.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/FreshEngineWorld.h"

using namespace orbit;

namespace {

// A portrait screen at the reference size, so canvas units are pixels.
class UiHits : public ::testing::Test {
protected:
    void SetUp() override { canvas = MakeCanvas("Canvas", 0); }

    GameObject* MakeCanvas(const char* name, int sortingOrder) {
        GameObject* go = scene.CreateGameObject(name);
        RectTransform::Of(*go);
        go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        return go;
    }
    // A centred square image of `size` at canvas point `center`.
    GameObject* MakePanel(const char* name, GameObject* parent, Vector2 center, float size = 200) {
        // Both anchors sit on the parent's (0, 0) corner, so the size delta is the actual size and
        // the anchored position is a plain canvas coordinate. A panel of 200 at (500, 500)
        // therefore covers 400 to 600 on both axes.
        GameObject* go = scene.CreateGameObject(name, parent);
        RectTransform& rt = RectTransform::Of(*go);
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetSizeDelta({size, size});
        rt.SetAnchoredPosition(center);
        go->AddComponent<Image>();
        return go;
    }
    Button* MakeButton(const char* name, GameObject* parent, Vector2 center, float size = 200) {
        GameObject* go = MakePanel(name, parent, center, size);
        Button* b = go->AddComponent<Button>();
        // The lambda keeps only the name pointer, so the name must outlive the button; the tests
        // pass string literals. The list stores its own string copy.
        b->onClick.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
    // Runs one frame in a fixed order: latch the pointer state set beforehand, let the event
    // system act on it, then tick the scene. Call Input::SetPointer before this, or the frame sees
    // the old pointer.
    void Frame() {
        Input::BeginFrame();
        EventSystem::ProcessPointer(&scene);
        scene.Tick(1.0 / 60);
    }

    // Declared before the scene, so it is constructed first and destroyed last.
    FreshEngineWorld world;
    Scene scene;
    GameObject* canvas = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(UiHits, LaterSiblingIsOnTop) {
    // The two buttons span 400 to 600 and 450 to 650 in x, so x = 540 lies in both and x = 420
    // only in the first. Moving the upper one to first sibling reverses the answer at 540 without
    // moving anything on screen.
    Button* below = MakeButton("Below", canvas, {500, 500});
    Button* above = MakeButton("Above", canvas, {550, 500});
    EXPECT_EQ(above, EventSystem::FindButtonAt({540, 500}, &scene));
    EXPECT_EQ(below, EventSystem::FindButtonAt({420, 500}, &scene)); // only the lower one there
    EXPECT_EQ(nullptr, EventSystem::FindButtonAt({900, 1500}, &scene));
    above->transform().SetAsFirstSibling();
    EXPECT_EQ(below, EventSystem::FindButtonAt({540, 500}, &scene));
}

TEST_F(UiHits, HigherSortingOrderCanvasIsOnTopWhateverTheSceneOrder) {
    MakeButton("Base", canvas, {540, 960});
    // Created later, yet order -5 puts it under the fixture canvas at 0. Lowering that canvas to
    // -10 flips the result, so sorting order outranks creation order.
    GameObject* low = MakeCanvas("Low", -5);
    MakeButton("LowButton", low, {540, 960});
    EXPECT_EQ("Base", EventSystem::FindButtonAt({540, 960}, &scene)->gameObject().name());
    canvas->GetComponent<Canvas>()->sortingOrder = -10;
    EXPECT_EQ("LowButton", EventSystem::FindButtonAt({540, 960}, &scene)->gameObject().name());
}

TEST_F(UiHits, WhatPassesTapsThroughAndWhatSwallowsThem) {
    struct Case {
        const char* what;
        void (*cover)(GameObject& top);
        const char* expected; // button that takes the tap, or "" when swallowed
    };
    // Each cover function changes the top panel in one way. Where the panel still receives the
    // tap, the lookup must return null and not fall through to the button beneath; that holds even
    // when the panel carries a button that is not interactable.
    const Case cases[] = {
        {"an opaque panel swallows", [](GameObject&) {}, ""},
        {"an inactive panel passes", [](GameObject& top) { top.SetActive(false); }, "Under"},
        {"a disabled image passes", [](GameObject& top) { top.GetComponent<Image>()->SetEnabled(false); },
         "Under"},
        {"not a raycast target passes",
         [](GameObject& top) { top.GetComponent<Image>()->raycastTarget = false; }, "Under"},
        {"a group letting taps through passes",
         [](GameObject& top) { top.AddComponent<CanvasGroup>()->blocksRaycasts = false; }, "Under"},
        {"a transparent group still blocks",
         [](GameObject& top) { top.AddComponent<CanvasGroup>()->alpha = 0; }, ""},
        {"a disabled button on top swallows",
         [](GameObject& top) { top.AddComponent<Button>()->interactable = false; }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene per case keeps one cover's change from reaching the next. The lookup is
        // given this scene, so the fixture's own canvas plays no part.
        Scene local;
        GameObject* cv = local.CreateGameObject("Canvas");
        cv->AddComponent<Canvas>();
        GameObject* under = local.CreateGameObject("Under", cv);
        RectTransform::Of(*under).SetSizeDelta({300, 300});
        under->AddComponent<Image>();
        under->AddComponent<Button>();
        GameObject* top = local.CreateGameObject("Top", cv);
        // Neither object is moved, so both share the canvas centre, and the 600 square hides the
        // whole 300 button at the tested point.
        RectTransform::Of(*top).SetSizeDelta({600, 600});
        top->AddComponent<Image>();
        c.cover(*top);
        Button* hit = EventSystem::FindButtonAt({540, 960}, &local);
        EXPECT_EQ(std::string(c.expected), hit ? hit->gameObject().name() : std::string());
    }
}

TEST_F(UiHits, ATapOnAButtonsLabelReachesTheButton) {
    Button* b = MakeButton("Buy", canvas, {540, 960});
    GameObject* label = scene.CreateGameObject("Label", &b->gameObject());
    RectTransform::Of(*label).Stretch();
    label->AddComponent<Text>()->text = "Buy";
    // The stretched label is a child drawn over its button, so the raycast returns the text
    // itself. The button lookup then has to climb from the hit graphic to its parent. Tap does the
    // same and fires onClick at once, with no Frame() needed.
    EXPECT_EQ(label->GetComponent<Text>(), EventSystem::Raycast({540, 960}, &scene));
    EXPECT_EQ(b, EventSystem::FindButtonAt({540, 960}, &scene));
    EXPECT_EQ(b, EventSystem::Tap({540, 960}, &scene));
    EXPECT_EQ(std::vector<std::string>{"Buy"}, clicks);
}

TEST_F(UiHits, RaycastAllListsHitsTopMostFirst) {
    GameObject* back = MakePanel("Back", canvas, {540, 960}, 800);
    GameObject* front = MakePanel("Front", canvas, {540, 960}, 100);
    std::vector<Graphic*> hits = EventSystem::RaycastAll({540, 960}, &scene);
    ASSERT_EQ(2u, hits.size());
    EXPECT_EQ(&front->transform(), &hits[0]->transform());
    EXPECT_EQ(&back->transform(), &hits[1]->transform());
}

TEST_F(UiHits, PointerOverUiFollowsTheFramePosition) {
    MakePanel("Panel", canvas, {100, 100});
    Input::SetPointer({100, 100}, false);
    // Starting an input frame is enough here: the hover query reads the latched position and does
    // not need ProcessPointer. The panel covers 0 to 200 on both axes.
    Input::BeginFrame();
    EXPECT_TRUE(EventSystem::IsPointerOverUI(&scene));
    Input::SetPointer({700, 1500}, false);
    EXPECT_TRUE(EventSystem::IsPointerOverUI(&scene)); // not before the next frame
    Input::BeginFrame();
    EXPECT_FALSE(EventSystem::IsPointerOverUI(&scene));
}

TEST_F(UiHits, WindowClicksWhenPressAndReleaseAreOnTheSameButton) {
    MakeButton("A", canvas, {300, 300});
    MakeButton("B", canvas, {800, 300});
    Input::SetPointer({300, 300}, true);
    Frame();
    EXPECT_TRUE(clicks.empty()); // a click is the release
    // The pointer moved 10 units between press and release but is still inside A, which spans 200
    // to 400, so this counts as a click.
    Input::SetPointer({300, 310}, false);
    Frame();
    EXPECT_EQ(std::vector<std::string>{"A"}, clicks);

    Input::SetPointer({300, 300}, true);
    Frame();
    Input::SetPointer({800, 300}, false); // slid off onto another button
    Frame();
    EXPECT_EQ(std::vector<std::string>{"A"}, clicks);

    // By the time the frame begins the pointer is already up, so the press must be remembered
    // apart from the current state. Otherwise a quick tap would be lost; here one frame delivers
    // the whole click.
    Input::SetPointer({800, 300}, true); // press and release between two frames
    Input::SetPointer({800, 300}, false);
    Frame();
    EXPECT_EQ((std::vector<std::string>{"A", "B"}), clicks);
}

// While a finger is on a control it looks pressed, and only that control does.
TEST_F(UiHits, AHeldButtonIsTintedPressedUntilTheRelease) {
    Button* a = MakeButton("A", canvas, {300, 300});
    Button* b = MakeButton("B", canvas, {800, 300});
    Graphic* face = a->targetGraphic;
    ASSERT_NE(face, nullptr);
    // Taken before any press, as the baseline for the later comparisons. B is built the same way,
    // so its untinted red must equal this value too.
    const Color normal = face->EffectiveColor();
    Input::SetPointer({300, 300}, true);
    Frame();
    EXPECT_EQ(EventSystem::PressedButton(), a);
    EXPECT_LT(face->EffectiveColor().r, normal.r * 0.8f);
    EXPECT_EQ(b->targetGraphic->EffectiveColor().r, normal.r);
    Frame(); // still held
    EXPECT_LT(face->EffectiveColor().r, normal.r * 0.8f);
    Input::SetPointer({300, 300}, false);
    Frame();
    EXPECT_EQ(EventSystem::PressedButton(), nullptr);
    EXPECT_EQ(face->EffectiveColor().r, normal.r);
    a->interactable = false; // a control that cannot be pressed keeps its greyed look
    Input::SetPointer({300, 300}, true);
    Frame();
    EXPECT_EQ(face->EffectiveColor().r, normal.r * a->disabledColor.r);
}

TEST_F(UiHits, FindButtonByNameSaysWhyAButtonCannotBeTapped) {
    Button* play = MakeButton("PlayButton", canvas, {540, 960});
    MakePanel("Logo", canvas, {540, 1500});
    struct Case {
        const char* name;
        void (*setup)(Button& play);
        ButtonLookupStatus status;
    };
    // All cases share one button, and each setup breaks a single condition. "Missing" has no
    // object of that name, while "Logo" exists with an image but no button, which gives a
    // different status.
    const Case cases[] = {
        {"PlayButton", [](Button&) {}, ButtonLookupStatus::Found},
        {"Missing", [](Button&) {}, ButtonLookupStatus::NotFound},
        {"Logo", [](Button&) {}, ButtonLookupStatus::NoButton},
        {"PlayButton", [](Button& b) { b.gameObject().SetActive(false); }, ButtonLookupStatus::Inactive},
        {"PlayButton", [](Button& b) { b.SetEnabled(false); }, ButtonLookupStatus::Inactive},
        {"PlayButton", [](Button& b) { b.interactable = false; }, ButtonLookupStatus::NotInteractable},
        {"PlayButton", [](Button& b) { b.gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false; },
         ButtonLookupStatus::NotReceivingTaps},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + EventSystem::Describe(c.status));
        c.setup(*play);
        ButtonLookup found = EventSystem::FindButtonByName(scene, c.name);
        EXPECT_EQ(c.status, found.status);
        EXPECT_EQ(c.status == ButtonLookupStatus::Found, found.ok());
        // Back to a clickable button for the next case.
        play->gameObject().SetActive(true);
        play->SetEnabled(true);
        play->interactable = true;
        // The group exists only once the last case has added it, hence the null check. It is not
        // removed, only switched back to letting the button receive taps.
        if (auto* g = play->GetComponent<CanvasGroup>()) g->blocksRaycasts = true;
    }
}

TEST_F(UiHits, FindButtonByNamePrefersTheClickableOfTwoNamesakes) {
    // The hidden namesake is created first, so a lookup that stopped at the first match would
    // report Inactive.
    Button* hidden = MakeButton("Continue", canvas, {200, 200});
    hidden->gameObject().SetActive(false);
    Button* shown = MakeButton("Continue", canvas, {800, 200});
    ButtonLookup found = EventSystem::FindButtonByName(scene, "Continue");
    EXPECT_EQ(shown, found.button);
    EXPECT_TRUE(found.ok());
}

TEST_F(UiHits, TappingAFieldFocusesItAndTappingElsewhereEndsTheEdit) {
    GameObject* go = MakePanel("Field", canvas, {540, 960});
    auto* field = go->AddComponent<InputField>();
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });
    // Tap returns the button it hit, so a field yields null even though the tap did focus it.
    EXPECT_EQ(nullptr, EventSystem::Tap({540, 960}, &scene));
    EXPECT_TRUE(field->isFocused());
    field->AppendText("42");
    // The field spans 440 to 640 by 860 to 1060, so this point hits nothing; a tap on empty space
    // is enough to end the edit and report its text.
    EventSystem::Tap({100, 100}, &scene);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(std::vector<std::string>{"42"}, ended);
}

TEST_F(UiHits, ScreenAndCanvasPointsConvertBothWays) {
    Screen::SetSize(540, 960);
    Canvas* c = canvas->GetComponent<Canvas>();
    // Half the reference size gives scale 0.5, so screen 100 becomes canvas 200. No Update or Tick
    // runs after SetSize, so the conversion itself has to reflect the new screen size.
    EXPECT_EQ(Vector2(200, 400), EventSystem::ScreenToCanvas(*c, {100, 200}));
    EXPECT_EQ(Vector2(100, 200), EventSystem::CanvasToScreen(*c, {200, 400}));
}

} // namespace
