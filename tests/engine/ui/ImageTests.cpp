/*
 * Checks that an image's fill amount starts full and stays within 0 to 1 whatever is set.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Scene.h"
#include "engine/ui/Image.h"

using namespace orbit;

TEST(Image, FillAmountIsClampedToUnitRange) {
    Scene scene;
    auto* image = scene.CreateGameObject("Bar")->AddComponent<Image>();
    EXPECT_FLOAT_EQ(1.0f, image->fillAmount());
    // NaN has its own row because it compares false with both bounds, so a plain range check could
    // let it through.
    const std::pair<float, float> cases[] = {
        {0.3f, 0.3f}, {-0.5f, 0.0f}, {1.7f, 1.0f}, {std::nanf(""), 0.0f}, {1.0f, 1.0f}};
    for (auto [in, out] : cases) {
        image->SetFillAmount(in);
        EXPECT_FLOAT_EQ(out, image->fillAmount()) << "input " << in;
    }
}
