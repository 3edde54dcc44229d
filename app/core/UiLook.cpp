/*
 * Works out the colours that widgets show and how well one colour reads on another. DrawnColor
 * dulls a graphic's effective colour when the nearest button above it is disabled. PlateFace turns
 * a sprite name into a tinted face colour, or into nothing when the shape is no plate. Over then
 * stacks such colours, and Contrast compares two opaque results.
 */
#include "app/core/UiLook.h"

#include <algorithm>
#include <cmath>

#include "app/core/SpriteLook.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

using namespace orbit;

namespace {
bool Has(std::string_view s, std::string_view word) {
    return s.find(word) != std::string_view::npos;
}

// Turns a gamma-encoded sRGB channel into linear light, so 0.5 becomes about 0.214. The clamp
// comes first because a tint can lie outside 0 to 1.
float Linear(float channel) {
    const float c = std::clamp(channel, 0.0f, 1.0f);
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float Luminance(const Color& c) {
    return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}
} // namespace

namespace UiLook {

Color Desaturate(const Color& c) {
    const float l = c.r * 0.3f + c.g * 0.59f + c.b * 0.11f;
    // Three quarters of the way to grey, then a tenth darker: pure red (1, 0, 0) has l = 0.3 and
    // ends as about (0.43, 0.20, 0.20).
    const Color g = Color::LerpUnclamped(c, Color(l, l, l, c.a), 0.75f);
    return {g.r * 0.9f, g.g * 0.9f, g.b * 0.9f, c.a};
}

bool UnderDisabledButton(const Graphic& graphic) {
    for (const Transform* t = &graphic.gameObject().transform(); t; t = t->parent()) {
        // The walk starts at the graphic itself and the nearest button decides. Button is tested
        // before Canvas, so an object carrying both still counts as a button.
        if (auto* b = t->gameObject().GetComponent<Button>()) return !b->IsInteractable();
        if (t->gameObject().GetComponent<Canvas>()) return false;
    }
    return false;
}

Color DrawnColor(const Graphic& graphic) {
    Color c = graphic.EffectiveColor();
    if (!UnderDisabledButton(graphic)) return c;
    c = Desaturate(c);
    if (dynamic_cast<const Text*>(&graphic)) c = c.WithAlpha(c.a * 0.8f);
    return c;
}

Color ButtonFace(std::string_view w, const Color& tint) {
    // Like an editor's sprites, a button sprite has colours of its own that the image's colour
    // tints: a rewarded (watch) control is green, a plain one slate; the rest are white plates that
    // take the game's colour as it is.
    Color own = Color::White();
    // The search is case-sensitive, so the words must come in lower case. The first match wins: a
    // name with both "reward" and "plain" turns green.
    if (Has(w, "reward") || Has(w, "watch") || Has(w, "video"))
        own = Color(0.09f, 0.47f, 0.2f); // white labels read at 5:1 on it
    else if (Has(w, "plain") || Has(w, "secondary") || Has(w, "cancel"))
        own = Color(0.36f, 0.42f, 0.55f);
    return {tint.r * own.r, tint.g * own.g, tint.b * own.b, tint.a};
}

std::optional<Color> PlateFace(std::string_view sprite, const Color& tint, bool preserveAspect) {
    const SpriteLook look = SpriteLook::Of(sprite, preserveAspect);
    if (!look.IsPlate()) return std::nullopt;
    return look.shape == SpriteShape::Button ? ButtonFace(look.words, tint) : tint;
}

float Contrast(const Color& a, const Color& b) {
    const float la = Luminance(a), lb = Luminance(b);
    // The 0.05 keeps the divisor above zero; white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color Over(const Color& top, const Color& bottom) {
    const float t = std::clamp(top.a, 0.0f, 1.0f);
    return {top.r * t + bottom.r * (1 - t), top.g * t + bottom.g * (1 - t), top.b * t + bottom.b * (1 - t),
            1.0f};
}

} // namespace UiLook
