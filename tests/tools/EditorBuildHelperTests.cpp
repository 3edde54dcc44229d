/*
 * Checks the capture cursor on a canvas with two cursor images, mostly through simulated pointer
 * frames. Frame sets the pointer, begins an input frame and ticks the scene, so one call is one
 * pass of reading input and playing the queue. Some tests stop playback with a zero speed to look
 * at what was queued; others put commands straight into the queue to watch them play. The last one
 * covers the angle, the scale and the text inputs.
 */
#include "tools/EditorBuildHelper.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/FreshWorld.h"

using namespace orbit;

namespace {

// Times a MoveSpeed of 60 this gives exactly one unit a frame, which keeps the expected positions
// easy to work out.
constexpr double kFrame = 1.0 / 60;

class EditorBuildHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseFreshWorld();
        GameObject* canvasObject = scene.CreateGameObject("CaptureCanvas");
        RectTransform::Of(*canvasObject);
        canvas = canvasObject->AddComponent<Canvas>();
        for (int i = 0; i < 2; ++i) {
            GameObject* c = scene.CreateGameObject("Cursor" + std::to_string(i), canvasObject);
            RectTransform::Of(*c);
            cursors.push_back(c->AddComponent<Image>());
        }
        // The fields are filled in after the component is added but before the first Frame, which
        // is when Start reads them.
        helper = scene.CreateGameObject("CaptureCursor")->AddComponent<EditorBuildHelper>();
        helper->EditorCanvas = canvas;
        helper->Cursors = cursors;
        helper->MoveSpeed = 60.0f; // one unit per frame
        Frame();                   // start
        // Selects cursor 0 for the tests, whatever index the helper started with.
        helper->CursorIndexChanged(0);
    }
    void TearDown() override { UseFreshWorld(); }

    // One frame with the pointer at `at`, the button held or not.
    void Frame(Vector2 at = {}, bool held = false) {
        // The pointer is set before BeginFrame, so a change of `held` since the last call counts
        // as a press or a release within this very tick.
        Input::SetPointer(at, held);
        Input::BeginFrame();
        scene.Tick(kFrame);
    }
    int Count(Commands type) const {
        int n = 0;
        for (const Command& c : helper->mCommands)
            n += c.Type == type ? 1 : 0;
        return n;
    }

    Scene scene;
    Canvas* canvas = nullptr;
    std::vector<Image*> cursors;
    EditorBuildHelper* helper = nullptr;
};

TEST_F(EditorBuildHelperTest, PressHoldAndReleaseFillTheQueue) {
    helper->MoveSpeed = 0.0f; // nothing drains, so the queue shows what was queued
    Frame({100, 100}, true);  // press with an empty queue: nothing
    EXPECT_TRUE(helper->mCommands.empty());
    for (int i = 0; i < 3; ++i)
        Frame({100.0f + 10 * i, 100}, true);
    EXPECT_EQ(Count(Commands::Move), 3) << "one move per held frame";
    EXPECT_TRUE(cursors[0]->gameObject().activeSelf());
    EXPECT_FALSE(cursors[1]->gameObject().activeSelf());
    Frame({120, 100}, false);
    // Three moves from the held frames plus the release animation; the first press added nothing.
    ASSERT_EQ(helper->mCommands.size(), 4u);
    EXPECT_EQ(helper->mCommands.back().Type, Commands::ScaleAnimation);
    EXPECT_EQ(helper->mCommands.back().Target, Vector3::One() * 0.7f);

    Frame({120, 100}, true); // the last command is a press animation: no second one
    EXPECT_EQ(Count(Commands::ScaleAnimation), 1);
    Frame({120, 100}, true); // held: a move
    Frame({120, 100}, false);
    Frame({120, 100}, true); // the last command is again a press animation
    EXPECT_EQ(Count(Commands::ScaleAnimation), 2);
    // This move is followed by the release animation, the third one. The idle frame then adds
    // nothing, and the next press finds an animation last in the queue.
    Frame({130, 100}, true);
    Frame({130, 100}, false);
    Frame({130, 100}, false);
    Frame({130, 100}, true); // last command a press animation from the release: none added
    EXPECT_EQ(Count(Commands::ScaleAnimation), 3);
}

TEST_F(EditorBuildHelperTest, APressAfterAMoveQueuesThePressAnimation) {
    helper->MoveSpeed = 0.0f;
    // This press meets an empty queue and adds nothing; the next frame adds the move.
    Frame({}, true);
    Frame({50, 50}, true);
    Frame({50, 50}, false);
    // A release always leaves an animation at the back, so it is taken off by hand to get a press
    // whose last command is a move.
    helper->mCommands.pop_back(); // leave only the move
    Frame({50, 50}, true);
    ASSERT_EQ(helper->mCommands.size(), 2u);
    EXPECT_EQ(helper->mCommands.back().Type, Commands::ScaleAnimation);
}

TEST_F(EditorBuildHelperTest, AHeldPointerIsFollowedToItsPlaceOnTheCanvas) {
    // About 1667 units a frame, enough to finish the move in the frame that queued it, because
    // input is read before the queue is played.
    helper->MoveSpeed = 100000.0f;
    Frame({}, true);
    Frame({300, 400}, true);
    // A screen-space canvas lays its world out in screen pixels.
    const Vector3 at = cursors[0]->transform().position();
    EXPECT_NEAR(at.x, 300.0f, 1e-2f);
    EXPECT_NEAR(at.y, 400.0f, 1e-2f);
    EXPECT_TRUE(helper->mCommands.empty());
}

TEST_F(EditorBuildHelperTest, MovesPlayBackAtMoveSpeedWithoutOvershooting) {
    Transform& cursor = cursors[0]->transform();
    cursor.SetPosition(Vector3::Zero());
    // Positions run 1, 2, 2.5: the third step is cut from 1 to 0.5, and the command leaves the
    // queue in that same frame.
    helper->mCommands.emplace_back(Vector3(2.5f, 0, 0), Commands::Move);
    Frame();
    EXPECT_NEAR(cursor.position().x, 1.0f, 1e-4f);
    Frame();
    Frame();
    EXPECT_NEAR(cursor.position().x, 2.5f, 1e-4f);
    EXPECT_TRUE(helper->mCommands.empty());
}

TEST_F(EditorBuildHelperTest, APressAnimationPlaysDownThenBack) {
    // Steps are Euclidean over the three components: 0.1 per component and frame.
    helper->CursorClickAnimationSpeed = 6.0f * std::sqrt(3.0f);
    helper->mCommands.emplace_back(Vector3::One() * 0.7f, Commands::ScaleAnimation);
    Transform& cursor = cursors[0]->transform();
    std::vector<float> scales;
    for (int i = 0; i < 8; ++i) {
        Frame();
        scales.push_back(cursor.localScale().x);
    }
    // Frames 1 to 3 shrink to 0.7 and mark the command as reached, frames 4 to 6 grow back to 1
    // and remove it, and the last two show that the scale then stays put.
    const std::vector<float> expected = {0.9f, 0.8f, 0.7f, 0.8f, 0.9f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(scales[i], expected[i], 1e-4f) << i;
    EXPECT_TRUE(helper->mCommands.empty());
}

TEST_F(EditorBuildHelperTest, AnInvalidIndexHidesEveryCursorAndFreezesTheQueue) {
    Frame({}, true);
    Frame({10, 10}, true);
    // Counted rather than fixed, since playback is running here and the test is about the number
    // not changing afterwards.
    const std::size_t queued = helper->mCommands.size();
    // Written directly, past CursorIndexChanged, so hiding the cursors is left to Update. There
    // are two cursors, so 5 is out of range. The held frame and the release below would otherwise
    // each queue a command.
    helper->CursorIndex = 5;
    Frame({20, 20}, true);
    Frame({20, 20}, false);
    EXPECT_EQ(helper->mCommands.size(), queued);
    for (Image* c : cursors)
        EXPECT_FALSE(c->gameObject().activeSelf());
}

TEST_F(EditorBuildHelperTest, AngleAndScaleInputs) {
    helper->CursorAngle = 30; // set directly: applied on the next frame
    // The helper's own copy still has the old angle; the difference is what makes the next Update
    // apply the new one.
    EXPECT_EQ(helper->mCursorAngle, 0);
    Frame();
    EXPECT_NEAR(cursors[1]->transform().localEulerAngles().z, 30.0f, 1e-3f);

    // Takes effect without a frame, and on the unselected cursor too.
    helper->OnCursorScaleChanged("2");
    for (Image* c : cursors)
        EXPECT_EQ(c->transform().localScale(), Vector3(2, 2, 2));

    struct Case {
        const char* text;
        bool accepted;
        int value;
    };
    // Spaces around the number and a leading sign are accepted. A fraction, trailing letters, a
    // sign alone, an empty text and a number too large for int are refused; `value` is not used
    // for those.
    const Case cases[] = {{" -45 ", true, -45}, {"+7", true, 7}, {"0.7", false, 0},        {"", false, 0},
                          {"12abc", false, 0},  {"-", false, 0}, {"99999999999", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Known values before each case, so a refused text must leave 1 and 3 standing and nothing
        // carries over from the case before.
        helper->OnCursorAngleChanged(std::string("1"));
        helper->OnCursorClickedScaleChanged("3");
        helper->OnCursorAngleChanged(std::string(c.text));
        helper->OnCursorClickedScaleChanged(c.text);
        EXPECT_EQ(helper->CursorAngle, c.accepted ? c.value : 1);
        EXPECT_FLOAT_EQ(helper->CursorClickedScale, c.accepted ? static_cast<float>(c.value) : 3.0f);
    }
}

} // namespace
