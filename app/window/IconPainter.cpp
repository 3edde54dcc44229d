/*
 * Turns sprite and pictogram names into Painter2D calls, with no images and no state of its own.
 * Draw asks SpriteLook what a name looks like and branches on the shape: plates, discs and panels
 * go straight to the painter, while pictograms go through DrawGlyph, which reads variants such as
 * "off" from the name's words. Pictogram parts are placed as fractions of the square they are
 * given, so an icon scales as a whole. Coordinates are pixels with y growing upwards, and later
 * calls paint over earlier ones, so the order of calls inside an icon is part of its look.
 */
#include "app/window/IconPainter.h"

#include "app/core/SpriteLook.h"
#include "app/core/UiLook.h"
#include "content/balls/BallSystemTemplates.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace orbit::window {

namespace {

constexpr float kPi = 3.14159265358979f;

// A plain substring test: "sound_off" has "off", but so does a longer word that merely contains
// those letters.
bool Has(std::string_view s, std::string_view word) {
    return s.find(word) != std::string_view::npos;
}

// Scales the colour channels and leaves alpha alone, so a shaded part fades together with the rest
// of its icon.
Color Shade(const Color& c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}
// Moves each channel the fraction `k` of the way to white: 0.5 with k = 0.6 becomes 0.5 + 0.5 *
// 0.6 = 0.8.
Color Lighten(const Color& c, float k) {
    return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a};
}

// Ten outline points, 36 degrees apart, are joined to the centre as a fan. The triangles share
// edges but do not overlap, so a translucent star has an even tone.
void Star(Painter2D& p, Vector2 o, float r, const Color& c) {
    Vector2 pts[10];
    for (int i = 0; i < 10; ++i) {
        // Starting at 90 degrees puts a tip at the top; even points are the tips at `r`, odd ones
        // the notches at 0.45 r.
        float a = kPi / 2 + i * kPi / 5, rr = (i % 2 == 0) ? r : r * 0.45f;
        pts[i] = {o.x + rr * std::cos(a), o.y + rr * std::sin(a)};
    }
    // The modulo joins the tenth point back to the first, which closes the outline.
    for (int i = 0; i < 10; ++i)
        p.Triangle(o, pts[i], pts[(i + 1) % 10], c);
}

// The pale spot sits up and to the left. Its far edge is about 0.45 r + 0.28 r = 0.73 r from the
// centre, so it stays inside the ball.
void Ball(Painter2D& p, Vector2 o, float r, const Color& c) {
    p.Circle(o, r, c);
    p.Circle({o.x - r * 0.32f, o.y + r * 0.32f}, r * 0.28f, Lighten(c, 0.6f).WithAlpha(c.a * 0.8f));
}

// `s` is the length of one arm without its cap: Line rounds its ends by half its width, so an arm
// really reaches 1.275 s.
void Plus(Painter2D& p, Vector2 o, float s, const Color& c) {
    p.Line({o.x - s, o.y}, {o.x + s, o.y}, s * 0.55f, c);
    p.Line({o.x, o.y - s}, {o.x, o.y + s}, s * 0.55f, c);
}

// Takes only the alpha of `c`, as the coin keeps its own golds. The smaller disc on top leaves the
// dark one showing as a rim 0.18 r wide.
void Coin(Painter2D& p, Vector2 o, float r, const Color& c) {
    const Color gold(1.0f, 0.80f, 0.22f, c.a), dark(0.85f, 0.55f, 0.08f, c.a);
    p.Circle(o, r, dark);
    p.Circle(o, r * 0.82f, gold);
    // The text's y is its baseline, which is why it lies below the centre.
    p.Text(FontFace::Bold, r * 1.25f, "$", o.x, o.y - r * 0.44f, dark, TextAlign::Center);
}

// `s` is the full side of the icon here, not half of it as inside DrawGlyph. The shackle is an
// outline whose lower end lies on the body in the same colour; the darkened keyhole goes last to
// stay visible.
void Lock(Painter2D& p, Vector2 o, float s, const Color& c) {
    p.RoundedRect(Rect(o.x - s * 0.42f, o.y - s * 0.45f, s * 0.84f, s * 0.6f), c, s * 0.1f);
    p.RoundedRect(Rect(o.x - s * 0.28f, o.y - s * 0.05f, s * 0.56f, s * 0.55f), c, s * 0.28f, s * 0.1f);
    p.Circle({o.x, o.y - s * 0.17f}, s * 0.08f, Shade(c, 0.4f));
}

// Text centred on `o`, ringed by a dark outline (numbers on balls).
void OutlinedText(Painter2D& p, float px, const std::string& text, Vector2 o, const Color& c) {
    // The outline takes the alpha of `c`, so text and ring fade together.
    p.OutlinedText(FontFace::Bold, px, text, o.x, o.y - px * 0.36f, c, Color(0.05f, 0.05f, 0.1f, c.a),
                   TextAlign::Center);
}

// A ball of `level` in its own colour with its number, as on the ball systems (0: the special ball).
void LevelBall(Painter2D& p, Vector2 o, float size, int level, float alpha) {
    const float r = size * 0.42f;
    Ball(p, o, r, BallColor(level).WithAlpha(alpha));
    // Levels outside 1 to 5 show a symbol instead of a number.
    OutlinedText(p, r * 1.1f, level >= 1 && level <= 5 ? std::to_string(level) : "\xE2\x98\x85", o,
                 Color(1, 1, 1, alpha));
}

// The special ball's offer: the dark ball and its gold star inside a glassy bubble.
void SpecialBubble(Painter2D& p, Vector2 o, float size, const Color& c) {
    const float r = size * 0.48f;
    p.Circle(o, r, Color(0.75f, 0.9f, 1.0f, 0.35f * c.a));
    // A stroke lies inside its radius, so this rim fills the band from 0.93 r to r without
    // widening the bubble.
    p.Circle(o, r, Color(1, 1, 1, 0.85f * c.a), r * 0.07f);
    p.Circle({o.x - r * 0.45f, o.y + r * 0.45f}, r * 0.14f, Color(1, 1, 1, 0.7f * c.a));
    // Drawn after the highlight and partly over it: the ball reaches 0.62 r, while the highlight
    // starts about 0.5 r from the centre.
    p.Circle(o, r * 0.62f, SpecialBallColor().WithAlpha(c.a));
    Star(p, o, r * 0.42f, Color(1.0f, 0.8f, 0.25f, c.a));
}

// The pictogram `glyph` in the square of side `size` at `o`; its details ("add", "off", "down", ...)
// are read from `w`.
void DrawGlyph(Painter2D& p, Glyph glyph, std::string_view w, Vector2 o, float size, const Color& c) {
    // Half the side, so offsets near 1 s touch the square's edge: a Plus at 0.62 s with arms of
    // 0.28 s reaches 0.62 + 1.275 * 0.28 = 0.98 s.
    const float s = size * 0.5f;
    switch (glyph) {
    case Glyph::Lock: {
        Lock(p, o, size, c);
        break;
    }
    case Glyph::Merge: {
        // The two side balls come first so that the larger result covers their inner edges. The
        // colours are fixed; `c` gives only the alpha.
        Ball(p, {o.x - s * 0.45f, o.y + s * 0.05f}, s * 0.38f, Color(0.36f, 0.72f, 1.0f, c.a));
        Ball(p, {o.x + s * 0.45f, o.y + s * 0.05f}, s * 0.38f, Color(0.36f, 0.72f, 1.0f, c.a));
        Ball(p, {o.x, o.y - s * 0.1f}, s * 0.5f, Color(1.0f, 0.45f, 0.55f, c.a));
        break;
    }
    case Glyph::Ring: {
        p.Circle(o, s * 0.8f, c, s * 0.22f);
        Plus(p, {o.x + s * 0.62f, o.y + s * 0.62f}, s * 0.28f, c);
        break;
    }
    case Glyph::Double: {
        // Twice the income: the coin with its "x2".
        Coin(p, {o.x - s * 0.3f, o.y + s * 0.1f}, s * 0.55f, c);
        // The literal is split because a hex escape takes in the hex digits that follow it:
        // written as one piece, the "2" would become part of the escape.
        OutlinedText(p, s * 0.7f,
                     "\xC3\x97"
                     "2",
                     {o.x + s * 0.45f, o.y - s * 0.35f}, Color(1, 1, 1, c.a));
        break;
    }
    case Glyph::Income: {
        // A coin and the arrow of its growth.
        Coin(p, {o.x - s * 0.1f, o.y - s * 0.1f}, s * 0.7f, c);
        p.Triangle({o.x + s * 0.55f, o.y + s * 0.2f}, {o.x + s * 0.95f, o.y + s * 0.2f},
                   {o.x + s * 0.75f, o.y + s * 0.8f}, Color(0.3f, 0.85f, 0.4f, c.a));
        break;
    }
    case Glyph::Coin: {
        Coin(p, o, s * 0.9f, c);
        break;
    }
    case Glyph::System: {
        p.Circle(o, s * 0.78f, c.WithAlpha(c.a * 0.7f), s * 0.08f);
        p.Circle(o, s * 0.2f, c);
        for (int i = 0; i < 3; ++i) {
            // Three arms 120 degrees apart, turned by 0.4 radians. Each ball is drawn after its
            // arm to cover the arm's end, and reaches 0.78 s + 0.22 s, just the edge of the
            // square.
            float a = i * 2 * kPi / 3 + 0.4f;
            Vector2 b{o.x + s * 0.78f * std::cos(a), o.y + s * 0.78f * std::sin(a)};
            p.Line(o, b, s * 0.09f, c);
            Ball(p, b, s * 0.22f, Color(1.0f, 0.55f, 0.3f, c.a));
        }
        break;
    }
    case Glyph::Ball: {
        Ball(p, {o.x - s * 0.1f, o.y - s * 0.1f}, s * 0.62f, Color(0.36f, 0.72f, 1.0f, c.a));
        if (Has(w, "add")) Plus(p, {o.x + s * 0.62f, o.y + s * 0.62f}, s * 0.28f, c);
        break;
    }
    case Glyph::Next: {
        // The shaft's round cap ends at 0.3 s + 0.15 s = 0.45 s, inside the head that starts at
        // 0.05 s, so only the head's point shows.
        p.Line({o.x - s * 0.7f, o.y}, {o.x + s * 0.3f, o.y}, s * 0.3f, c);
        p.Triangle({o.x + s * 0.05f, o.y + s * 0.6f}, {o.x + s * 0.8f, o.y},
                   {o.x + s * 0.05f, o.y - s * 0.6f}, c);
        break;
    }
    case Glyph::Play: {
        p.Triangle({o.x - s * 0.45f, o.y + s * 0.7f}, {o.x + s * 0.7f, o.y},
                   {o.x - s * 0.45f, o.y - s * 0.7f}, c);
        break;
    }
    case Glyph::Sound: {
        p.RoundedRect(Rect(o.x - s * 0.75f, o.y - s * 0.25f, s * 0.35f, s * 0.5f), c, s * 0.05f);
        // The cone is a trapezoid cut into two triangles along one diagonal; it starts 0.05 s
        // inside the box so that no gap opens between them.
        p.Triangle({o.x - s * 0.45f, o.y + s * 0.25f}, {o.x + s * 0.05f, o.y + s * 0.7f},
                   {o.x + s * 0.05f, o.y - s * 0.7f}, c);
        p.Triangle({o.x - s * 0.45f, o.y + s * 0.25f}, {o.x + s * 0.05f, o.y - s * 0.7f},
                   {o.x - s * 0.45f, o.y - s * 0.25f}, c);
        if (Has(w, "off")) {
            p.Line({o.x + s * 0.25f, o.y - s * 0.3f}, {o.x + s * 0.85f, o.y + s * 0.3f}, s * 0.14f, c);
            p.Line({o.x + s * 0.25f, o.y + s * 0.3f}, {o.x + s * 0.85f, o.y - s * 0.3f}, s * 0.14f, c);
        } else {
            // Sound waves: the right halves of two rings.
            const Rect right(o.x + s * 0.2f, o.y - s, s, 2 * s);
            // RoundedRect with a radius of half its side gives a circle that can be clipped, which
            // Circle does not offer. The outer ring, centred at 0.2 s with radius 0.8 s, ends
            // exactly at the square's edge.
            p.RoundedRect(Rect(o.x - s * 0.3f, o.y - s * 0.45f, s * 0.9f, s * 0.9f), c, s * 0.45f, s * 0.11f,
                          &right);
            p.RoundedRect(Rect(o.x - s * 0.6f, o.y - s * 0.8f, s * 1.6f, s * 1.6f), c, s * 0.8f, s * 0.11f,
                          &right);
        }
        break;
    }
    case Glyph::Vibration: {
        p.RoundedRect(Rect(o.x - s * 0.32f, o.y - s * 0.7f, s * 0.64f, s * 1.4f), c, s * 0.14f, s * 0.12f);
        // `k` mirrors the bars to both sides, the outer pair being shorter.
        for (float k : {-1.0f, 1.0f}) {
            p.Line({o.x + k * s * 0.55f, o.y - s * 0.35f}, {o.x + k * s * 0.55f, o.y + s * 0.35f}, s * 0.1f,
                   c);
            p.Line({o.x + k * s * 0.8f, o.y - s * 0.2f}, {o.x + k * s * 0.8f, o.y + s * 0.2f}, s * 0.1f, c);
        }
        if (Has(w, "off"))
            p.Line({o.x - s * 0.8f, o.y - s * 0.8f}, {o.x + s * 0.8f, o.y + s * 0.8f}, s * 0.14f, c);
        break;
    }
    case Glyph::Settings: {
        for (int i = 0; i < 8; ++i) {
            float a = i * kPi / 4;
            // Each tooth is turned by its own angle to point outwards. It spans 0.44 s to 0.80 s
            // from the centre, so its root overlaps the ring drawn next, which covers 0.34 s to
            // 0.60 s.
            p.RotatedRect({o.x + s * 0.62f * std::cos(a), o.y + s * 0.62f * std::sin(a)},
                          {s * 0.18f, s * 0.14f}, a, c, s * 0.04f);
        }
        p.Circle(o, s * 0.6f, c, s * 0.26f);
        break;
    }
    case Glyph::Close: {
        p.Line({o.x - s * 0.55f, o.y - s * 0.55f}, {o.x + s * 0.55f, o.y + s * 0.55f}, s * 0.24f, c);
        p.Line({o.x - s * 0.55f, o.y + s * 0.55f}, {o.x + s * 0.55f, o.y - s * 0.55f}, s * 0.24f, c);
        break;
    }
    case Glyph::Advert: {
        p.RoundedRect(Rect(o.x - s * 0.8f, o.y - s * 0.55f, s * 1.6f, s * 1.1f), c, s * 0.2f);
        p.Triangle({o.x - s * 0.22f, o.y + s * 0.3f}, {o.x + s * 0.35f, o.y},
                   {o.x - s * 0.22f, o.y - s * 0.3f}, Color(0.95f, 0.35f, 0.4f, c.a));
        break;
    }
    case Glyph::Hand: {
        // The finger points up, or down for "..._down" (its tip then at the bottom).
        const Color skin(1.0f, 0.86f, 0.74f, c.a), edge(0.35f, 0.25f, 0.2f, c.a * 0.8f);
        const float k = Has(w, "down") ? -1.0f : 1.0f;
        auto part = [&](float x, float y0, float width, float height, const Color& col, float radius) {
            // Mirrors a part about the centre line: the finger's edge spans -0.1 s to 0.95 s
            // upright, and with "down" starts at 0.1 s - 1.05 s = -0.95 s and ends at 0.1 s.
            const float y = k > 0 ? o.y + y0 : o.y - y0 - height;
            p.RoundedRect(Rect(o.x + x, y, width, height), col, radius);
        };
        // Palm edge, palm, finger edge, finger: the finger's edge must come after the palm so that
        // its outline shows across it.
        part(-s * 0.5f, -s * 0.85f, s * 1.0f, s * 0.95f, edge, s * 0.32f);
        part(-s * 0.44f, -s * 0.8f, s * 0.88f, s * 0.85f, skin, s * 0.28f);
        part(-s * 0.2f, -s * 0.1f, s * 0.4f, s * 1.05f, edge, s * 0.2f);
        part(-s * 0.15f, -s * 0.05f, s * 0.3f, s * 0.95f, skin, s * 0.15f);
        break;
    }
    case Glyph::Star: {
        // A name containing "star" takes the caller's colour; other names that lead to this glyph
        // get gold with the caller's alpha.
        Star(p, o, s * 0.85f, Has(w, "star") ? c : Color(1.0f, 0.8f, 0.2f, c.a));
        break;
    }
    case Glyph::Speed: {
        // `k` is the left side of each triangle. The first one's tip, at -0.45 s + 0.6 s = 0.15 s,
        // touches the second one's base.
        for (float k : {-0.45f, 0.15f}) {
            p.Triangle({o.x + k * s, o.y + s * 0.6f}, {o.x + (k + 0.6f) * s, o.y},
                       {o.x + k * s, o.y - s * 0.6f}, c);
        }
        break;
    }
    case Glyph::Gift: {
        p.RoundedRect(Rect(o.x - s * 0.7f, o.y - s * 0.7f, s * 1.4f, s * 1.0f), c, s * 0.1f);
        p.RoundedRect(Rect(o.x - s * 0.8f, o.y + s * 0.2f, s * 1.6f, s * 0.35f), Shade(c, 0.85f), s * 0.08f);
        // The ribbon goes last, as it crosses both the box and the lid.
        p.RoundedRect(Rect(o.x - s * 0.12f, o.y - s * 0.7f, s * 0.24f, s * 1.25f),
                      Color(0.95f, 0.3f, 0.35f, c.a), 0);
        break;
    }
    case Glyph::Check: {
        p.Line({o.x - s * 0.6f, o.y}, {o.x - s * 0.15f, o.y - s * 0.45f}, s * 0.25f, c);
        // Both strokes meet in the same point, where their round caps form a smooth corner.
        p.Line({o.x - s * 0.15f, o.y - s * 0.45f}, {o.x + s * 0.65f, o.y + s * 0.5f}, s * 0.25f, c);
        break;
    }
    case Glyph::Timer: {
        p.Circle(o, s * 0.78f, c, s * 0.14f);
        p.Line(o, {o.x, o.y + s * 0.5f}, s * 0.12f, c);
        p.Line(o, {o.x + s * 0.35f, o.y}, s * 0.12f, c);
        break;
    }
    case Glyph::Info: {
        p.Circle(o, s * 0.8f, c, s * 0.12f);
        p.Text(FontFace::Bold, s * 1.1f, "i", o.x, o.y - s * 0.38f, c, TextAlign::Center);
        break;
    }
    case Glyph::None:
        break;
    }
}

// A button plate: its drop shadow, a darker base for depth, the face in the button's own colour and
// a soft highlight on the upper half. An opaque face hides the middle of the shadow and all of the
// base but its lower rim, so those are not drawn at all (fill is what a software renderer pays for).
void Button(Painter2D& p, std::string_view w, const Rect& r, const Color& c, const Rect* clip) {
    const float minSide = std::min(r.width, r.height);
    const float radius = minSide * 0.24f;
    const Color face = UiLook::ButtonFace(w, c);
    // From 0.999 up, alpha packs to a full 255 (0.999 * 255 = 254.7, rounded), so what lies behind
    // the face cannot show through.
    const bool opaque = face.a >= 0.999f;
    p.SoftRect(Rect(r.x, r.y - minSide * 0.05f, r.width, r.height), Color(0, 0, 0, 0.22f * face.a), radius,
               minSide * 0.08f, opaque);
    const Rect base(r.x, r.y - minSide * 0.04f, r.width, r.height);
    // The strip where the base can still be seen: below the face and beside its rounded lower
    // corners. For a 200 x 100 button the radius is 24 and the base 4 lower, so the strip runs
    // from 6 below the button's bottom to 26 above it.
    Rect rim = Rect::MinMax(base.xMin() - 2, base.yMin() - 2, base.xMax() + 2, r.yMin() + radius + 2);
    if (clip)
        rim = Rect::MinMax(std::max(rim.xMin(), clip->xMin()), std::max(rim.yMin(), clip->yMin()),
                           std::min(rim.xMax(), clip->xMax()), std::min(rim.yMax(), clip->yMax()));
    // A strip that misses the clip sideways has no width left and is skipped here; RoundedRect
    // itself rejects one without height. A translucent face needs the whole base, as it shows
    // through.
    if (!opaque || rim.width > 0) p.RoundedRect(base, Shade(face, 0.72f), radius, 0, opaque ? &rim : clip);
    p.RoundedRect(r, face, radius, 0, clip);
    Rect hi(r.x + minSide * 0.08f, r.y + r.height * 0.52f, r.width - minSide * 0.16f, r.height * 0.4f);
    p.RoundedRect(hi, Color(1, 1, 1, 0.16f * face.a), radius * 0.8f, 0, clip);
}

} // namespace

// Returns before drawing when the name is unknown, so the caller can draw something else. The same
// string names the glyph and supplies its details.
bool IconPainter::Pictogram(Painter2D& p, std::string_view what, Vector2 centre, float size, const Color& c) {
    const Glyph glyph = SpriteLook::GlyphOf(what);
    if (glyph == Glyph::None) return false;
    DrawGlyph(p, glyph, what, centre, size, c);
    return true;
}

// Asks SpriteLook just as Draw does, so both agree only when given the same `preserveAspect`. The
// colour plays no part: true does not mean opaque.
bool IconPainter::FillsItsRect(std::string_view sprite, bool preserveAspect) {
    return SpriteLook::Of(sprite, preserveAspect).shape == SpriteShape::Rectangle;
}

// `clip` reaches the shapes built from RoundedRect: rectangles, discs, rings, pills, panels,
// plates and a button's face. Balls, bubbles, dots, pictograms, glows and halos are drawn without
// it.
void IconPainter::Draw(Painter2D& p, std::string_view sprite, const Rect& r, const Color& c, const Rect* clip,
                       bool preserveAspect) {
    const SpriteLook look = SpriteLook::Of(sprite, preserveAspect);
    const float minSide = std::min(r.width, r.height);
    switch (look.shape) {
    case SpriteShape::Rectangle:
        // Radius and stroke of zero take the painter's flat path, which fills exactly the box with
        // no soft margin, as FillsItsRect promises.
        p.RoundedRect(r, c, 0, 0, clip);
        return;
    case SpriteShape::SpecialBubble:
        SpecialBubble(p, r.center(), minSide, c);
        return;
    case SpriteShape::LevelBall:
        LevelBall(p, r.center(), minSide, look.level, c.a);
        return;
    case SpriteShape::Pictogram:
        // Pictograms live in the centred square.
        DrawGlyph(p, look.glyph, look.glyphWords(), r.center(), minSide, c);
        return;
    case SpriteShape::Dot:
        p.Circle(r.center(), minSide * 0.4f, c);
        return;
    case SpriteShape::Disc:
    case SpriteShape::Ring: {
        const float d = minSide;
        // A centred square keeps the disc round in an oblong box: 100 x 40 gives a disc 40 across.
        const Rect q(r.center().x - d / 2, r.center().y - d / 2, d, d);
        p.RoundedRect(q, c, d / 2, look.shape == SpriteShape::Ring ? d * 0.1f : 0, clip);
        return;
    }
    case SpriteShape::Pill:
        p.RoundedRect(r, c, minSide * 0.5f, 0, clip);
        return;
    case SpriteShape::Button:
        Button(p, look.words, r, c, clip);
        return;
    case SpriteShape::Panel: {
        // The corner grows with the panel up to 60 pixels, a limit reached at a shorter side of
        // 500.
        const float radius = std::min(minSide * 0.12f, 60.0f);
        p.SoftRect(Rect(r.x, r.y - 6, r.width, r.height), Color(0, 0, 0, 0.25f * c.a), radius, 18,
                   c.a >= 0.999f);
        p.RoundedRect(r, c, radius, 0, clip);
        return;
    }
    case SpriteShape::Glow:
        p.SoftRect(r, c, minSide * 0.5f, minSide * 0.25f);
        return;
    case SpriteShape::Halo: {
        // A rounded rim, softly glowing outwards; the soft band's solid part stays under the rim.
        const float radius = minSide * 0.16f;
        // With a shorter side of 100 the glow fades over 6 pixels to either side of the edge, and
        // the rim drawn next covers the 9 pixels inside it.
        p.SoftRect(r, c.WithAlpha(c.a * 0.6f), radius, minSide * 0.06f, /*hollow=*/true);
        p.RoundedRect(r, c, radius, minSide * 0.09f);
        return;
    }
    case SpriteShape::SoftPlate:
        p.RoundedRect(r, c, minSide * 0.18f, 0, clip);
        return;
    }
}

} // namespace orbit::window
