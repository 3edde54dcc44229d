#pragma once
// Text from DejaVu Sans (regular and bold) through stb_truetype. Glyphs are baked per size bucket
// on first use (buckets 1.2x apart; text is drawn from the nearest bucket at or above its pixel
// size, so it is only ever scaled down a little and stays crisp at every size).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/window/Gl.h"

namespace orbit::window {

enum class FontFace { Regular, Bold };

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

    float Ascent(FontFace face, float px) const;  // above the baseline, pixels
    float Descent(FontFace face, float px) const; // below the baseline, pixels (positive)
    float LineHeight(FontFace face, float px) const;
    float Measure(FontFace face, float px, std::string_view utf8);

    // Calls `emit` for each visible glyph of one line, pen starting at x = 0 on the baseline.
    // Returns the texture the quads sample from.
    GLuint Layout(FontFace face, float px, std::string_view utf8,
                  const std::function<void(const GlyphQuad&)>& emit);

    static std::vector<std::uint32_t> DecodeUtf8(std::string_view utf8);

private:
    struct Face;
    struct Bucket;
    Bucket& BucketFor(FontFace face, float px);

    std::array<std::unique_ptr<Face>, 2> _faces;
    bool _loaded = false;
};

} // namespace orbit::window
