#include "app/window/FrameBudget.h"

#include <gtest/gtest.h>

#include <vector>

using orbit::window::FrameBudget;

namespace {
// Feeds `seconds` of frames at `fps`; the scales seen after each change.
std::vector<float> Play(FrameBudget& budget, double fps, double seconds) {
    std::vector<float> changes;
    for (double t = 0; t < seconds; t += 1.0 / fps)
        if (budget.Frame(1.0 / fps)) changes.push_back(budget.scale());
    return changes;
}
} // namespace

TEST(FrameBudget, LowersTheScaleWhileSlowDownToTheLowestAndRaisesItOnceQuickAgain) {
    FrameBudget budget(0.5f);
    EXPECT_TRUE(Play(budget, 60, 10).empty()) << "a display's pace changes nothing";
    // 20 fps: a step each other window (the one after a change is skipped), never below the lowest.
    const std::vector<float> down = Play(budget, 20, 20);
    ASSERT_EQ(down.size(), 4u);
    EXPECT_FLOAT_EQ(down[0], 0.8f);
    EXPECT_FLOAT_EQ(down[1], 0.64f);
    EXPECT_FLOAT_EQ(down[2], 0.512f);
    EXPECT_FLOAT_EQ(down[3], 0.5f);
    // 50 fps is neither slow nor quick; 60 fps raises it back, one step per two quick windows.
    EXPECT_TRUE(Play(budget, 50, 10).empty());
    const std::vector<float> up = Play(budget, 60, 30);
    ASSERT_FALSE(up.empty());
    EXPECT_FLOAT_EQ(up.back(), 1.0f);
    EXPECT_GT(up.front(), 0.5f);
}

TEST(FrameBudget, AStallSaysNothingOfTheFrames) {
    FrameBudget budget(0.5f);
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(budget.Frame(5.0)); // a hidden page comes back after seconds
    EXPECT_FLOAT_EQ(budget.scale(), 1.0f);
}
