/*
 * Turns a sprite name into a shape and, for some shapes, a pictogram or a ball level, by looking
 * for words inside its lower-case form. Of lowers the name and hands it to Classify, which tries
 * its rules in order and uses GlyphOf for the pictograms. A name can match several rules or rows,
 * so their order is part of the result.
 */
#include "app/core/SpriteLook.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <tuple>
#include <utility>

namespace {

bool Has(std::string_view s, std::string_view word) {
    return s.find(word) != std::string_view::npos;
}

// Whether `s` holds any of `words`, which are separated by spaces.
bool HasAny(std::string_view s, std::string_view words) {
    // Takes one word per turn and drops it with its space. The last word has no space after it, so
    // the min keeps remove_prefix within the view; an empty word from a doubled space is skipped,
    // as it would match everything.
    while (!words.empty()) {
        const std::size_t end = std::min(words.find(' '), words.size());
        if (end > 0 && Has(s, words.substr(0, end))) return true;
        words.remove_prefix(std::min(end + 1, words.size()));
    }
    return false;
}

// The pictograms' words, first match first: "merge" before "ring", "double" before "income",
// "system" before "ball", and so on.
struct GlyphWords {
    Glyph glyph;
    std::string_view words;
};
// A word matches anywhere in a name, so "vibra" covers "vibration". A short word added to an early
// row can take names that now reach a later one.
constexpr GlyphWords kGlyphWords[] = {
    {Glyph::Lock, "lock"},
    {Glyph::Merge, "merge"},
    {Glyph::Ring, "ring"},
    {Glyph::Double, "double"},
    {Glyph::Income, "income"},
    {Glyph::Coin, "coin money cash"},
    {Glyph::System, "system arm orbit"},
    {Glyph::Ball, "ball"},
    {Glyph::Next, "next arrow level continue"},
    {Glyph::Play, "play"},
    {Glyph::Sound, "sound music audio"},
    {Glyph::Vibration, "vibra haptic"},
    {Glyph::Settings, "setting gear"},
    {Glyph::Close, "close cross"},
    {Glyph::Advert, "ad video reward"},
    {Glyph::Hand, "hand finger pointer"},
    {Glyph::Star, "star special golden"},
    {Glyph::Speed, "speed fast boost rocket"},
    {Glyph::Gift, "gift box"},
    {Glyph::Check, "check ok tick"},
    {Glyph::Timer, "timer clock time"},
    {Glyph::Info, "info help"},
};

// The plates and shapes of a name that is no ball and no icon, first match first.
struct ShapeWords {
    SpriteShape shape;
    std::string_view words;
};
// "progress_button" is a Pill, because "progress" is met before the Button row; "halo_glow" is a
// Halo for the same reason.
constexpr ShapeWords kShapeWords[] = {
    {SpriteShape::Rectangle, "backdrop dim shade overlay white square rect"},
    {SpriteShape::Disc, "circle dot disc knob"},
    {SpriteShape::Pill, "bar pill bubble slider progress fill"},
    {SpriteShape::Button, "button btn"},
    {SpriteShape::Panel, "panel popup window frame card"},
    {SpriteShape::Halo, "halo"},
    {SpriteShape::Glow, "gradient glow"},
};

constexpr std::string_view kLevelBallPrefix = "ball_level_";

// The shape and pictogram of the lower-case name `w`; a level ball's level goes to `level`, where a
// pictogram's words start to `glyphFrom`.
std::pair<SpriteShape, Glyph> Classify(std::string_view w, bool preserveAspect, int& level,
                                       std::size_t& glyphFrom) {
    if (w.empty()) return {SpriteShape::Rectangle, Glyph::None};
    // Must precede the tables, where "bubble" alone makes a Pill.
    if (Has(w, "special") && Has(w, "bubble")) return {SpriteShape::SpecialBubble, Glyph::None};
    // Matches only at the start of the name. Without this rule "ball_level_12" would end as the
    // Ball pictogram.
    if (w.rfind(kLevelBallPrefix, 0) == 0) {
        // The copy gives atoi a terminated string, which a view does not promise. "ball_level_12"
        // gives 12; no digits after the prefix gives 0.
        level = std::atoi(std::string(w.substr(kLevelBallPrefix.size())).c_str());
        return {SpriteShape::LevelBall, Glyph::None};
    }
    const std::size_t icon = w.find("icon");
    if (icon != std::string_view::npos || preserveAspect) {
        // Only the words after "icon" choose the pictogram: "button_icon_lock" starts at 11, reads
        // "_lock" and gives Lock, although "button" alone would be a plate.
        const std::size_t from = icon != std::string_view::npos ? icon + 4 : 0;
        if (const Glyph glyph = SpriteLook::GlyphOf(w.substr(from)); glyph != Glyph::None) {
            glyphFrom = from;
            return {SpriteShape::Pictogram, glyph};
        }
        // An image that merely keeps its aspect and names no pictogram goes on to the shape words
        // instead.
        if (icon != std::string_view::npos) return {SpriteShape::Dot, Glyph::None};
    }
    for (const ShapeWords& row : kShapeWords) {
        if (!HasAny(w, row.words)) continue;
        // "circle_outline" becomes a Ring, while "circle" stays a Disc.
        if (row.shape == SpriteShape::Disc && HasAny(w, "ring outline"))
            return {SpriteShape::Ring, Glyph::None};
        return {row.shape, Glyph::None};
    }
    if (const Glyph glyph = SpriteLook::GlyphOf(w); glyph != Glyph::None)
        return {SpriteShape::Pictogram, glyph};
    return {SpriteShape::SoftPlate, Glyph::None};
}

} // namespace

Glyph SpriteLook::GlyphOf(std::string_view words) {
    // Compared whole, since as a table word "x" would also be found in "box".
    if (words == "x") return Glyph::Close;
    for (const GlyphWords& row : kGlyphWords)
        if (HasAny(words, row.words)) return row.glyph;
    return Glyph::None;
}

SpriteLook SpriteLook::Of(std::string_view sprite, bool preserveAspect) {
    SpriteLook look;
    look.words.assign(sprite);
    // The unsigned char matters: tolower is undefined for negative values other than EOF.
    std::transform(look.words.begin(), look.words.end(), look.words.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    std::tie(look.shape, look.glyph) = Classify(look.words, preserveAspect, look.level, look.glyphFrom);
    return look;
}

bool SpriteLook::IsPlate() const {
    switch (shape) {
    case SpriteShape::Rectangle:
    case SpriteShape::Pill:
    case SpriteShape::Button:
    case SpriteShape::Panel:
    case SpriteShape::SoftPlate:
        return true;
    // A new shape counts as no plate until it is listed above.
    default:
        return false;
    }
}
