/*
 * Feeds a scripted pointer to a DragGesture frame by frame and checks the callbacks that come out,
 * in order and with their movements. A press is followed from where it went down: movement starts
 * the drag, release ends it, and a press that began on the button stays silent wherever it goes.
 * DragLog gathers the calls, and the button fills the corner from 0 to 200, so presses at 500 and
 * beyond miss it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/input/DragGesture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/FreshEngineWorld.h"

using namespace orbit;

namespace {

struct DragLog {
    std::vector<std::string> calls;
    std::vector<Vector2> deltas;
    void Started() { calls.push_back("started"); }
    void Drag(Vector2 d) {
        calls.push_back("drag");
        deltas.push_back(d);
    }
    void Ended() { calls.push_back("ended"); }
};

class DragGestures : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* canvas = scene.CreateGameObject("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* button = scene.CreateGameObject("Button", canvas);
        RectTransform& rt = RectTransform::Of(*button);
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetSizeDelta({200, 200});
        rt.SetAnchoredPosition({100, 100}); // bottom-left corner: 0 ... 200
        button->AddComponent<Image>();
        button->AddComponent<Button>();
        gesture = scene.CreateGameObject("Gestures")->AddComponent<DragGesture>();
        gesture->OnDragStarted.Add(&log, &DragLog::Started);
        gesture->OnDrag.Add(&log, &DragLog::Drag);
        gesture->OnDragEnded.Add(&log, &DragLog::Ended);
    }
    void Frame(Vector2 p, bool down) {
        // The pointer is set before the input frame begins and the scene ticks, so the gesture
        // handles this position and button state within the same call.
        Input::SetPointer(p, down);
        Input::BeginFrame();
        scene.Tick(1.0 / 60);
    }
    FreshEngineWorld world;
    Scene scene;
    DragGesture* gesture = nullptr;
    DragLog log;
};

TEST_F(DragGestures, ReportsEachFramesMovementWhileHeld) {
    // The press only fixes the starting point. The first movement then reports both the start and
    // its own delta, 510 - 500 = 10 and 497 - 500 = -3. With 20 and 1 to follow, the total is (31,
    // -3).
    Frame({500, 500}, true);
    Frame({510, 497}, true);
    Frame({510, 497}, true); // no movement, no report
    Frame({530, 497}, true);
    EXPECT_TRUE(gesture->isDragging());
    Frame({531, 497}, false); // the release frame's movement still counts
    EXPECT_EQ((std::vector<std::string>{"started", "drag", "drag", "drag", "ended"}), log.calls);
    EXPECT_EQ((std::vector<Vector2>{{10, -3}, {20, 0}, {1, 0}}), log.deltas);
    EXPECT_EQ(Vector2(31, -3), gesture->totalDelta());
    EXPECT_FALSE(gesture->isDragging());
}

TEST_F(DragGestures, ADragStartedOnTheUiReportsNothing) {
    Frame({100, 100}, true); // on the button
    Frame({400, 600}, true); // off the UI now, but the drag began on it
    Frame({800, 900}, true);
    Frame({800, 900}, false);
    EXPECT_TRUE(log.calls.empty());

    Frame({600, 600}, true); // the next press starts a fresh drag
    Frame({650, 600}, true);
    EXPECT_EQ((std::vector<Vector2>{{50, 0}}), log.deltas);
}

TEST_F(DragGestures, ATapWithoutMovementIsNoDrag) {
    Frame({600, 600}, true);
    Frame({600, 600}, false);
    EXPECT_TRUE(log.calls.empty());
}

TEST_F(DragGestures, DisablingEndsTheDragSilently) {
    Frame({600, 600}, true);
    Frame({610, 600}, true);
    // Disabling drops the press without an "ended" call. The button stays down when the gesture is
    // enabled again, so the move from 620 to 630 would show up as another drag if tracking resumed
    // without a new press.
    gesture->SetEnabled(false);
    Frame({620, 600}, true);
    gesture->SetEnabled(true);
    Frame({630, 600}, true); // same press: not tracked any more
    Frame({630, 600}, false);
    EXPECT_EQ((std::vector<std::string>{"started", "drag"}), log.calls);
}

} // namespace
