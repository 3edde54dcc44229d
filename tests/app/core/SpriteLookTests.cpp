// A sprite's name read once for the painter and for `print view`: the shape drawn, and whether a
// label laid on it reads against its colour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/SpriteLook.h"
#include "app/core/UiLook.h"

namespace {

TEST(SpriteLook, ReadsTheShapeAndWhetherALabelSitsOnIt) {
    struct Case {
        std::string sprite;
        bool preserveAspect;
        SpriteShape shape;
        Glyph glyph;
        bool plate;
    };
    using S = SpriteShape;
    using G = Glyph;
    const std::vector<Case> cases = {
        {"", false, S::Rectangle, G::None, true},
        {"overlay", false, S::Rectangle, G::None, true},
        // a bubble word, but drawn as the special ball's glassy bubble: nothing to read a label on
        {"booster_special_bubble", false, S::SpecialBubble, G::None, false},
        {"bar", false, S::Pill, G::None, true},
        {"Button_Plain", false, S::Button, G::None, true},
        {"panel_round", false, S::Panel, G::None, true},
        {"knob", false, S::Disc, G::None, false},
        {"circle_outline", false, S::Ring, G::None, false},
        {"glow", false, S::Glow, G::None, false},
        // a rim round a control, clear inside: the control's own labels read on the control
        {"halo", false, S::Halo, G::None, false},
        {"icon_merge_star", false, S::Pictogram, G::Merge, false}, // the first glyph's words win
        {"icon_nothing", false, S::Dot, G::None, false},
        {"booster_double_income", false, S::Pictogram, G::Double, false},
        // the income upgrade's coin grows; a coin alone is money
        {"icon_income", false, S::Pictogram, G::Income, false},
        {"icon_coin", false, S::Pictogram, G::Coin, false},
        {"x", false, S::Pictogram, G::Close, false},
        // drawn as a softly rounded plate: a label on it reads against it
        {"banner_background", false, S::SoftPlate, G::None, true},
        // an image that keeps its aspect is a pictogram when it names one, else its plate
        {"star_full", true, S::Pictogram, G::Star, false},
        {"white", true, S::Rectangle, G::None, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite);
        const SpriteLook look = SpriteLook::Of(c.sprite, c.preserveAspect);
        EXPECT_EQ(look.shape, c.shape);
        EXPECT_EQ(look.glyph, c.glyph);
        EXPECT_EQ(UiLook::PlateFace(c.sprite, orbit::Color::White(), c.preserveAspect).has_value(), c.plate);
    }
}

TEST(SpriteLook, KeepsTheDetailsOfAPictogramAndTheLevelOfABall) {
    const SpriteLook icon = SpriteLook::Of("ICON_Sound_Off", false);
    EXPECT_EQ(icon.glyph, Glyph::Sound);
    EXPECT_EQ(icon.glyphWords(), "_sound_off");
    const SpriteLook ball = SpriteLook::Of("ball_level_4", false);
    EXPECT_EQ(ball.shape, SpriteShape::LevelBall);
    EXPECT_EQ(ball.level, 4);
}

TEST(SpriteLook, AButtonPlateTakesItsOwnFaceColour) {
    const auto rewarded = UiLook::PlateFace("button_rewarded", orbit::Color::White(), false);
    ASSERT_TRUE(rewarded);
    EXPECT_LT(rewarded->r, 0.5f); // the rewarded control's green, not the white tint
    EXPECT_GT(rewarded->g, rewarded->r);
}

} // namespace
