#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/tween/LoopFold.h"

using namespace orbit;

namespace {

double Nudge(double x, int steps) {
    const double toward =
        steps < 0 ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    for (int i = 0; i < std::abs(steps); ++i)
        x = std::nextafter(x, toward);
    return x;
}

} // namespace

// A fold that answered a loop early or late by a single rounding step would move a tween's value
// at a loop's edge, so every edge is probed a few representable steps either side.
TEST(LoopFold, AnswersExactlyWhatTheDivisionAnswersAtEveryLoopEdge) {
    const float durations[] = {0.1f, 0.7f, 1.0f / 3.0f, 1.001f, 3.0f, 1e-3f, 2.5e-7f, 1.0f / 60.0f};
    for (float d : durations) {
        LoopFold fold;
        for (int loop = 0; loop < 300; ++loop) {
            const double edge = static_cast<double>(loop) * d;
            for (int step = -3; step <= 3; ++step) {
                const double local = Nudge(edge, step);
                if (local < 0.0) continue;
                ASSERT_EQ(fold.LoopOf(local, d), LoopFold::LoopAt(local, d))
                    << "duration " << d << " loop " << loop << " step " << step;
            }
        }
    }
}

TEST(LoopFold, FollowsTimesThatGoBackAndDurationsThatChange) {
    struct Query {
        double local;
        float duration;
    };
    // A sequence rewinds its tweens to the start of a loop; a sequence's own duration grows while
    // it is built.
    const Query queries[] = {
        {0.0, 0.5f},  {0.49, 0.5f}, {0.5, 0.5f}, {1.7, 0.5f}, {0.2, 0.5f}, {0.0, 0.5f},
        {1.7, 0.5f},  {1.7, 0.75f}, {1.7, 2.0f}, {0.3, 2.0f}, {4.0, 2.0f}, {3.999, 2.0f},
        {1e6, 0.25f}, {0.0, 0.25f}, {0.1, 0.1f}, {0.3, 0.1f}, {0.2, 0.1f}, {0.30000000000000004, 0.1f},
    };
    LoopFold fold;
    for (const Query& q : queries)
        EXPECT_EQ(fold.LoopOf(q.local, q.duration), LoopFold::LoopAt(q.local, q.duration))
            << q.local << " in loops of " << q.duration;
}
