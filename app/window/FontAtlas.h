#pragma once
// Text from DejaVu Sans (regular and bold) through stb_truetype, measured by FontMetrics. Glyphs are
// baked per size bucket on first use (buckets 1.2x apart; text is drawn from the nearest bucket at or above
// its pixel size, so it is only ever scaled down a little and stays crisp at every size).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/FontMetrics.h"
#include "app/window/Gl.h"

namespace orbit::window {

using FontFace = ::FontFace;

struct GlyphQuad {
    float x0, y0, x1, y1; // pixels, y up, relative to the pen origin on the baseline
    float u0, v0, u1, v1;
};

class FontAtlas {
public:
    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // Loads both faces from the usual Debian location (or $ORBITMERGE_FONT_DIR). False, with a
    // message naming the missing file and the package that brings it, when a face is missing.
    bool Load();
    bool loaded() const { return _loaded; }

    const FontMetrics& metrics() const { return _metrics; }
    float Ascent(FontFace face, float px) const { return _metrics.Ascent(face, px); }
    float Descent(FontFace face, float px) const { return _metrics.Descent(face, px); }
    float LineHeight(FontFace face, float px) const { return _metrics.LineHeight(face, px); }
    float Measure(FontFace face, float px, std::string_view utf8) const {
        return _metrics.Measure(face, px, utf8);
    }

    // Grown: each quad takes in the empty margin around its glyph (room for a shadow up to
    // OutlineWidth away). Outlined: grown, and the texture's second channel holds the outline.
    enum class Quads { Tight, Grown, Outlined };
    // Calls `emit` for each visible glyph of one line, pen starting at x = 0 on the baseline.
    // Returns the texture the quads sample from.
    GLuint Layout(FontFace face, float px, std::string_view utf8,
                  const std::function<void(const GlyphQuad&)>& emit, Quads quads = Quads::Tight);
    // The outline: eight copies of each glyph, OutlineWidth away in as many directions, laid over
    // each other at kOutlineOpacity.
    static float OutlineWidth(float px) { return std::max(1.0f, px * 0.07f); }
    static constexpr float kOutlineOpacity = 0.9f;

private:
    struct Bucket;
    Bucket& BucketFor(FontFace face, float px);
    static void MakeOutline(Bucket& bucket);
    // Empty texels kept on each side of every glyph of a bucket of `px`.
    static int Margin(float px) { return static_cast<int>(std::ceil(OutlineWidth(px))) + 1; }

    FontMetrics _metrics;
    std::array<std::vector<Bucket>, 2> _buckets; // per face, kBucketCount each once loaded
    bool _loaded = false;
};

} // namespace orbit::window
