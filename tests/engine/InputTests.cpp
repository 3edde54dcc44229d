/*
 * Checks that input set between frames becomes visible only at BeginFrame, as down and up edges
 * that last one frame and a held state that lasts until release. The tests feed the pointer or a
 * key, begin a frame and read the three answers together. Input is static, so the fixture holds a
 * FreshEngineWorld for each test.
 */
#include <gtest/gtest.h>

#include "engine/Input.h"
#include "support/FreshEngineWorld.h"

using namespace orbit;

namespace {

class InputEdges : public ::testing::Test {
protected:
    FreshEngineWorld world;
    // The three answers are compared as one value, so a test also catches an edge that should have
    // gone.
    struct State {
        bool down, held, up;
        bool operator==(const State& o) const { return down == o.down && held == o.held && up == o.up; }
    };
    static State Pointer() {
        return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)};
    }
    static State Key(KeyCode k) { return {Input::GetKeyDown(k), Input::GetKey(k), Input::GetKeyUp(k)}; }
};

TEST_F(InputEdges, PressAndReleaseAreOneFrameEdges) {
    // The extra brackets keep the commas inside the braces from splitting the macro's argument.
    EXPECT_TRUE((Pointer() == State{false, false, false}));
    Input::SetPointer({10, 20}, true);
    EXPECT_TRUE((Pointer() == State{false, false, false})); // nothing until the frame begins
    Input::BeginFrame();
    EXPECT_TRUE((Pointer() == State{true, true, false}));
    EXPECT_EQ(1, Input::touchCount());
    // No new input here: the down edge ends while the button stays held.
    Input::BeginFrame();
    EXPECT_TRUE((Pointer() == State{false, true, false}));
    Input::SetPointer({10, 20}, false);
    Input::BeginFrame();
    EXPECT_TRUE((Pointer() == State{false, false, true}));
    EXPECT_EQ(0, Input::touchCount());
    Input::BeginFrame();
    EXPECT_TRUE((Pointer() == State{false, false, false}));
}

TEST_F(InputEdges, ATapBetweenTwoFramesIsNotLost) {
    Input::SetPointer({5, 5}, true);
    Input::SetPointer({5, 5}, false);
    Input::BeginFrame();
    // Both edges show in the one frame although the button is no longer held.
    EXPECT_TRUE((Pointer() == State{true, false, true}));
    Input::BeginFrame();
    EXPECT_TRUE((Pointer() == State{false, false, false}));
}

TEST_F(InputEdges, PositionIsPublishedPerFrameWithTheOriginBottomLeft) {
    EXPECT_FALSE(Input::mousePresent());
    Input::SetPointer({100, 1800}, false);
    EXPECT_EQ(Vector2(0, 0), Input::mousePosition());
    Input::BeginFrame();
    EXPECT_TRUE(Input::mousePresent());
    EXPECT_EQ(Vector2(100, 1800), Input::mousePosition());
    // Moves the pointer without saying anything about the button.
    Input::SetPointerPosition({120, 1700});
    Input::BeginFrame();
    EXPECT_EQ(Vector2(120, 1700), Input::mousePosition());
}

TEST_F(InputEdges, KeysHaveTheSameEdgesAndOutOfRangeQueriesAreFalse) {
    Input::SetKey(KeyCode::Space, true);
    Input::BeginFrame();
    EXPECT_TRUE((Key(KeyCode::Space) == State{true, true, false}));
    EXPECT_TRUE((Key(KeyCode::Escape) == State{false, false, false}));
    Input::SetKey(KeyCode::Space, false);
    Input::BeginFrame();
    EXPECT_TRUE((Key(KeyCode::Space) == State{false, false, true}));
    // Neither a button number too high, a negative one nor the None key may read as pressed.
    EXPECT_FALSE(Input::GetMouseButtonDown(7));
    EXPECT_FALSE(Input::GetMouseButton(-1));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::None));
}

} // namespace
