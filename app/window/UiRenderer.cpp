/*
 * Turns the scene's graphics into recorded draw pieces and replays or layers them. Prepare must
 * run before Draw each time: it refreshes the graphic pointers, the area and the first graphic
 * worth drawing, which Draw then relies on. Draw records each graphic through DrawGraphic, which
 * picks the image or text path, and compares the recordings with the previous ones. Changed pieces
 * are replayed directly, while runs of unchanged ones go through DrawUnchanged, with the draw
 * order kept throughout.
 */
#include "app/window/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/core/TextFit.h"
#include "app/core/UiLook.h"
#include "app/window/IconPainter.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace orbit::window {

// A partial fill clips the sprite instead of shrinking its rectangle, so its shape stays
// undistorted. Only the moving edge cuts; the other three sides get 2 pixels of slack. With x from
// 100, width 200 and a fill of 0.25, origin 0 keeps 98 to 150 and origin 1 keeps 250 to 302. An
// empty fill draws nothing.
void UiRenderer::DrawImage(const Image& image, const Rect& r, const Color& c, Painter2D& p) {
    Rect clip = r;
    const bool filled = image.type == ImageType::Filled;
    if (filled) {
        const float f = image.fillAmount();
        if (f <= 0.0f) return;
        if (image.fillMethod == FillMethod::Horizontal)
            clip = image.fillOrigin == 1
                       ? Rect::MinMax(r.xMax() - r.width * f, r.yMin() - 2, r.xMax() + 2, r.yMax() + 2)
                       : Rect::MinMax(r.xMin() - 2, r.yMin() - 2, r.xMin() + r.width * f, r.yMax() + 2);
        else
            clip = image.fillOrigin == 1
                       ? Rect::MinMax(r.xMin() - 2, r.yMax() - r.height * f, r.xMax() + 2, r.yMax() + 2)
                       : Rect::MinMax(r.xMin() - 2, r.yMin() - 2, r.xMax() + 2, r.yMin() + r.height * f);
    }
    IconPainter::Draw(p, image.sprite, r, c, filled ? &clip : nullptr, image.preserveAspect);
}

void UiRenderer::DrawText(const Text& text, const Rect& r, float px, const Color& c, Painter2D& p) {
    FontAtlas& font = p.font();
    if (!font.loaded()) return;
    const FontFace face = FaceOf(text);
    const FittedText fitted = FitText(font.metrics(), text, r, px);
    // From here on the fitted size counts, so the shadow test and offset follow the size really
    // drawn.
    px = fitted.px;
    const float lineHeight = fitted.lineHeight;
    float baseline = fitted.baseline;
    const auto a = static_cast<int>(text.alignment);
    // Alignments run in rows of three, so the remainder is the column: 5 % 3 = 2 means right. The
    // same column picks the anchor x that the painter aligns each line to.
    const int column = a % 3;
    const TextAlign align = column == 0   ? TextAlign::Left
                            : column == 1 ? TextAlign::Center
                                          : TextAlign::Right;
    const float x = column == 0 ? r.xMin() : column == 1 ? r.center().x : r.xMax();
    // Only light text of some size gets a shadow: white sums to 3 and passes, a mid grey of 0.5
    // per channel sums to 1.5 and does not. A visible outline takes precedence over it.
    const bool shadow = px >= 18.0f && (c.r + c.g + c.b) > 1.6f;
    // The outline's alpha is scaled by the text's own, so both fade out together.
    const Color outline = text.outline.WithAlpha(text.outline.a * c.a);
    for (const auto& line : fitted.lines) {
        if (outline.a > 0.003f)
            p.OutlinedText(face, px, line, x, baseline, c, outline, align);
        else if (shadow)
            p.ShadowedText(face, px, line, x, baseline, c, std::max(1.0f, px * 0.06f), 0.28f * c.a, align);
        else
            p.Text(face, px, line, x, baseline, c, align);
        // Y grows upwards, so the next line lies at a smaller y.
        baseline -= lineHeight;
    }
}

// Only shifts by the area's corner without scaling, so the world rectangle must already be in
// framebuffer pixels. The graphic must have a RectTransform; callers check that first.
Rect UiRenderer::Placed(const Graphic& graphic) const {
    const Rect world = graphic.rectTransform()->GetWorldRect();
    return {_area.x + world.x, _area.y + world.y, world.width, world.height};
}

// Every test here must hold before anything behind may be skipped: a partial fill, a translucent
// colour or a sprite that leaves parts of its rectangle open would show a hole where the world was
// not drawn.
bool UiRenderer::Covers(const Graphic& graphic) const {
    const auto* image = dynamic_cast<const Image*>(&graphic);
    if (!image || !graphic.rectTransform() || image->type == ImageType::Filled) return false;
    if (UiLook::DrawnColor(graphic).a < 0.999f) return false;
    const Rect r = Placed(graphic);
    return r.xMin() <= _area.xMin() && r.yMin() <= _area.yMin() && r.xMax() >= _area.xMax() &&
           r.yMax() >= _area.yMax() && IconPainter::FillsItsRect(image->sprite, image->preserveAspect);
}

bool UiRenderer::Prepare(Scene& scene, const Rect& area) {
    _area = area;
    _graphics = EventSystem::GraphicsInDrawOrder(&scene);
    _first = 0;
    // Searching from the top finds the last covering plate, which hides the most. The unsigned
    // index is tested before it is decremented, so the loop also ends properly on an empty list.
    for (size_t i = _graphics.size(); i-- > 0;)
        if (Covers(*_graphics[i])) {
            _first = i;
            return true;
        }
    return false;
}

void UiRenderer::Draw(Painter2D& painter) {
    _drawn = 0;
    // Each graphic is recorded first; what did not change since the last frame is then drawn from
    // layers the painter keeps (a money counter that changes with every income stays apart).
    _lastPieces.swap(_pieces);
    // The swap has just put the previous pieces in _lastPieces, so this clears the older list and
    // reuses its storage.
    _pieces.clear();
    for (size_t i = _first; i < _graphics.size(); ++i) {
        painter.StartRecording();
        DrawGraphic(*_graphics[i], painter);
        // A graphic that draws nothing still gets a piece, so those after it keep their index for
        // the comparison below.
        _pieces.push_back({_graphics[i], painter.StopRecording()});
    }
    size_t unchangedFrom = 0;
    for (size_t i = 0; i < _pieces.size(); ++i) {
        const Piece& piece = _pieces[i];
        // Pieces are matched by index, so a graphic added or removed makes the later ones count as
        // changed for one frame. The old graphic pointer is only compared, never followed, since
        // its object may be gone.
        if (i < _lastPieces.size() && _lastPieces[i].graphic == piece.graphic &&
            painter.SameAsLastFrame(piece.drawn, _lastPieces[i].drawn))
            continue;
        // The unchanged run before a changed piece must be drawn first to keep the order. If only
        // piece 3 of 0 to 5 changed, 0 to 2 are layered, 3 is replayed, then 4 and 5 are layered.
        DrawUnchanged(unchangedFrom, i, painter);
        painter.Replay(piece.drawn);
        unchangedFrom = i + 1;
    }
    DrawUnchanged(unchangedFrom, _pieces.size(), painter);
}

void UiRenderer::DrawUnchanged(size_t begin, size_t end, Painter2D& painter) {
    Painter2D::Recording layer;
    Rect bounds;
    for (size_t i = begin; i < end; ++i) {
        const Painter2D::Recording drawn = _pieces[i].drawn;
        // An empty recording has no bounds to weigh, so it joins without the area test.
        if (drawn.count == 0) {
            layer = Painter2D::Joined(layer, drawn);
            continue;
        }
        const Rect b = painter.Bounds(drawn);
        if (layer.count > 0) {
            const Rect u = Rect::MinMax(std::min(bounds.xMin(), b.xMin()), std::min(bounds.yMin(), b.yMin()),
                                        std::max(bounds.xMax(), b.xMax()), std::max(bounds.yMax(), b.yMax()));
            // Joins while the common box is at most a quarter larger than both areas together,
            // plus 64 pixels. Two touching 100 x 100 boxes span 20000 against a limit of 25064 and
            // join; with a gap of 100 between them they span 30000 and are split.
            if (u.width * u.height <= (bounds.width * bounds.height + b.width * b.height) * 1.25f + 64.0f) {
                layer = Painter2D::Joined(layer, drawn);
                bounds = u;
                continue;
            }
            painter.DrawLayer(layer);
        }
        layer = drawn;
        bounds = b;
    }
    if (layer.count > 0) painter.DrawLayer(layer);
}

void UiRenderer::DrawGraphic(Graphic& graphic, Painter2D& painter) {
    const Rect& area = _area;
    RectTransform* rt = graphic.rectTransform();
    if (!rt) return;
    const Color c = UiLook::DrawnColor(graphic);
    if (c.a <= 0.003f) return;
    const Rect world = rt->GetWorldRect();
    const Rect r = Placed(graphic);
    if (r.xMax() < area.xMin() || r.xMin() > area.xMax() || r.yMax() < area.yMin() || r.yMin() > area.yMax())
        return;
    if (auto* image = dynamic_cast<Image*>(&graphic)) {
        DrawImage(*image, r, c, painter);
        ++_drawn;
    } else if (auto* text = dynamic_cast<Text*>(&graphic)) {
        if (text->text.empty()) return;
        Canvas* canvas = rt->rootCanvas();
        float scale = canvas ? canvas->scaleFactor() : 1.0f;
        const Rect own = rt->rect();
        // Scaled objects (shakes, pulses) grow their text with them.
        if (own.height > 0.0f) scale = world.height / own.height;
        DrawText(*text, r, static_cast<float>(text->fontSize) * scale, c, painter);
        ++_drawn;
        if (InputField* field = InputField::focused();
            field && field->textComponent == text && std::fmod(Time::realtimeSinceStartup(), 1.0f) < 0.55f) {
            float w = painter.font().Measure(FontFace::Regular, text->fontSize * scale, text->text);
            float x = r.center().x + w * 0.5f + 3;
            painter.RoundedRect(
                Rect(x, r.center().y - text->fontSize * scale * 0.45f, 3, text->fontSize * scale * 0.9f), c,
                1);
        }
    }
}

} // namespace orbit::window
