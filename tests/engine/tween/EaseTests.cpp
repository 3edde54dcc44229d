/*
 * Checks Evaluate, which maps an ease and a time from 0 to 1 to a progress value. One test pins
 * both ends for the whole table of curves, another compares chosen points with closed-form values,
 * and the rest check shape: symmetry, mirroring, overshoot and steady rise. Evaluate is called
 * with nothing but its two arguments, so the tests share only the table and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/tween/Ease.h"

using namespace orbit;

namespace {

// Kept by hand: a new enumerator gets no end-point check until it is added here.
const std::vector<Ease> kAll = {
    Ease::Linear,       Ease::InSine,   Ease::OutSine,   Ease::InOutSine,   Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad,    Ease::InCubic,  Ease::OutCubic,  Ease::InOutCubic,  Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart,   Ease::InBack,   Ease::OutBack,   Ease::InOutBack,   Ease::InElastic, Ease::OutElastic,
    Ease::InOutElastic, Ease::InBounce, Ease::OutBounce, Ease::InOutBounce,
};

} // namespace

// EXPECT_EQ rather than EXPECT_NEAR, because a finished tween must rest on its end value without a
// rounding residue.
TEST(Ease, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    for (Ease e : kAll) {
        EXPECT_EQ(Evaluate(e, 0.0f), 0.0f) << static_cast<int>(e);
        EXPECT_EQ(Evaluate(e, 1.0f), 1.0f) << static_cast<int>(e);
        EXPECT_EQ(Evaluate(e, -0.5f), 0.0f) << "clamped below";
        EXPECT_EQ(Evaluate(e, 1.5f), 1.0f) << "clamped above";
    }
}

TEST(Ease, CurvesHaveTheirTextbookValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The InOut polynomials are sampled at 0.25, inside their first half: quad gives 2 * 0.0625 =
    // 0.125. OutBounce at 1/2.75 is where its first arc touches 1. InBack at 0.5 is about -0.088,
    // so a clamped output would fail.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InSine, 0.5f, 1.0f - std::cos(3.14159265f / 4.0f)},
        {Ease::OutSine, 0.5f, std::sin(3.14159265f / 4.0f)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
        {Ease::InBack, 0.5f, 2.70158f * 0.125f - 1.70158f * 0.25f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease);
}

TEST(Ease, InOutCurvesArePointSymmetricAboutTheMiddle) {
    const Ease inOut[] = {Ease::InOutSine, Ease::InOutQuad,    Ease::InOutCubic, Ease::InOutQuart,
                          Ease::InOutBack, Ease::InOutElastic, Ease::InOutBounce};
    // InOutQuad, for example, gives 0.125 at 0.25 and 0.875 at 0.75, which add up to 1.
    for (Ease e : inOut)
        for (float t = 0.05f; t < 0.5f; t += 0.05f)
            EXPECT_NEAR(Evaluate(e, t) + Evaluate(e, 1.0f - t), 1.0f, 1e-4f)
                << static_cast<int>(e) << " t=" << t;
}

TEST(Ease, InIsTheMirrorOfOut) {
    const std::pair<Ease, Ease> pairs[] = {
        {Ease::InSine, Ease::OutSine},    {Ease::InQuad, Ease::OutQuad}, {Ease::InCubic, Ease::OutCubic},
        {Ease::InQuart, Ease::OutQuart},  {Ease::InBack, Ease::OutBack}, {Ease::InElastic, Ease::OutElastic},
        {Ease::InBounce, Ease::OutBounce}};
    // InQuad at 0.2 is 0.04, and OutQuad at 0.8 is 0.96, so 1 - 0.96 matches.
    for (auto [in, out] : pairs)
        for (float t = 0.1f; t < 1.0f; t += 0.1f)
            EXPECT_NEAR(Evaluate(in, t), 1.0f - Evaluate(out, 1.0f - t), 1e-4f)
                << static_cast<int>(in) << " t=" << t;
}

TEST(Ease, BackAndElasticLeaveTheRangeOthersStayMonotonic) {
    float minBack = 1.0f, maxOutBack = 0.0f, maxElastic = 0.0f;
    for (float t = 0.01f; t < 1.0f; t += 0.01f) {
        minBack = std::min(minBack, Evaluate(Ease::InBack, t));
        maxOutBack = std::max(maxOutBack, Evaluate(Ease::OutBack, t));
        maxElastic = std::max(maxElastic, Evaluate(Ease::OutElastic, t));
    }
    // InBack bottoms out near -0.1 at about t = 0.42, so the limit leaves room for the 0.01
    // sampling step.
    EXPECT_LT(minBack, -0.05f);
    EXPECT_GT(maxOutBack, 1.05f);
    EXPECT_GT(maxElastic, 1.05f);

    // Bounce is left out along with Back and Elastic, since its value falls between rebounds.
    const Ease monotonic[] = {Ease::Linear,    Ease::InSine,     Ease::OutSine,   Ease::InOutSine,
                              Ease::InQuad,    Ease::OutQuad,    Ease::InOutQuad, Ease::InCubic,
                              Ease::OutCubic,  Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,
                              Ease::InOutQuart};
    for (Ease e : monotonic) {
        float last = 0.0f;
        for (float t = 0.01f; t <= 1.0f; t += 0.01f) {
            float v = Evaluate(e, t);
            EXPECT_GE(v, last) << static_cast<int>(e) << " t=" << t;
            last = v;
        }
    }
}
