/*
 * Loads two font files and answers size questions from their tables. The constructor fixes the
 * glyph list, Load stores one advance per glyph in the same order, and GlyphSlot maps a code point
 * to that shared index. Measure decodes the text, adds up the advances and scales the sum to
 * pixels. The measuring calls and FileData dereference a face, so they need a Load that returned
 * true.
 */
#include "app/core/FontMetrics.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

// `info` keeps a pointer into `data`, so the bytes must neither move nor be freed while the face
// is in use.
struct FontMetrics::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    std::vector<int> advances; // unscaled, one per slot of Glyphs()
};

FontMetrics::FontMetrics() {
    // The 95 ASCII characters must come first and in order, since GlyphSlot computes their slots:
    // 32 is slot 0 and 126 is slot 94. The extra symbols start at slot 95.
    for (int c = 32; c < 127; ++c)
        _glyphs.push_back(c);
    for (int c : {
#include "app/core/ExtraGlyphs.def"
         })
        _glyphs.push_back(c);
}

FontMetrics::~FontMetrics() = default;

const FontMetrics& FontMetrics::Shared() {
    // The static is initialised once, even when several threads ask first together. Load's result
    // is dropped here, so callers check loaded().
    static const std::unique_ptr<FontMetrics> kShared = [] {
        auto metrics = std::make_unique<FontMetrics>();
        metrics->Load();
        return metrics;
    }();
    return *kShared;
}

bool FontMetrics::Load() {
    std::string dir = "/usr/share/fonts/truetype/dejavu";
    if (const char* env = std::getenv("ORBITMERGE_FONT_DIR"); env && *env) dir = env;
    const char* files[2] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};
    for (int i = 0; i < 2; ++i) {
        auto face = std::make_unique<Face>();
        const std::string path = dir + "/" + files[i];
        // One read of the whole file (a character at a time takes milliseconds at start-up).
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        // The stream was opened at its end, so tellg() gives the file's size; -1 stands for a file
        // that didn't open.
        const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
        if (size > 0) {
            face->data.resize(static_cast<std::size_t>(size));
            in.seekg(0);
            if (!in.read(reinterpret_cast<char*>(face->data.data()), size)) face->data.clear();
        }
        // The empty check comes first, so stb_truetype is never handed a null pointer.
        if (face->data.empty() || !stbtt_InitFont(&face->info, face->data.data(),
                                                  stbtt_GetFontOffsetForIndex(face->data.data(), 0))) {
            std::fprintf(
                stderr,
                "font %s is missing or unreadable: install fonts-dejavu-core (scripts/install-deps.sh)\n",
                path.c_str());
            return false;
        }
        stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
        for (int codePoint : _glyphs) {
            int advance = 0, bearing = 0;
            stbtt_GetCodepointHMetrics(&face->info, codePoint, &advance, &bearing);
            face->advances.push_back(advance);
        }
        _faces[static_cast<std::size_t>(i)] = std::move(face);
    }
    _loaded = true;
    return true;
}

// The scale makes ascent plus descent equal `px`. With an ascent of 1900, a descent of -500 and 24
// px it is 0.01, which gives 19 px above the baseline and 5 below.
float FontMetrics::Scale(const Face& face, float px) const {
    return stbtt_ScaleForPixelHeight(&face.info, px);
}

float FontMetrics::Ascent(FontFace face, float px) const {
    const Face& f = Of(face);
    return static_cast<float>(f.ascent) * Scale(f, px);
}

// The font stores its descent as a negative number; the sign is turned so callers get a distance.
float FontMetrics::Descent(FontFace face, float px) const {
    const Face& f = Of(face);
    return static_cast<float>(-f.descent) * Scale(f, px);
}

float FontMetrics::LineHeight(FontFace face, float px) const {
    const Face& f = Of(face);
    return static_cast<float>(f.ascent - f.descent + f.lineGap) * Scale(f, px);
}

// Widths are plain sums of advances without kerning, so text drawn with kerning would not match
// them. An empty text is 0 wide.
float FontMetrics::Measure(FontFace face, float px, std::string_view utf8) const {
    const Face& f = Of(face);
    const float scale = Scale(f, px);
    float width = 0;
    for (std::uint32_t cp : DecodeUtf8(utf8))
        width += static_cast<float>(f.advances[static_cast<std::size_t>(GlyphSlot(cp))]) * scale;
    return width;
}

// ASCII takes the direct path, so 'A' (65) is slot 33; other code points are searched for. An
// unknown one gets slot 31, the question mark's, so the result is always a valid index.
int FontMetrics::GlyphSlot(std::uint32_t cp) const {
    if (cp >= 32 && cp < 127) return static_cast<int>(cp - 32);
    auto it = std::find(_glyphs.begin(), _glyphs.end(), static_cast<int>(cp));
    return it == _glyphs.end() ? '?' - 32 : static_cast<int>(it - _glyphs.begin());
}

// The bytes belong to this object and are replaced by another successful load of the face.
const unsigned char* FontMetrics::FileData(FontFace face) const {
    return Of(face).data.data();
}

std::vector<std::uint32_t> FontMetrics::DecodeUtf8(std::string_view s) {
    std::vector<std::uint32_t> out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        // The lead byte's top bits tell how many bytes follow: 110 one, 1110 two, 11110 three.
        // Anything else can't start a character.
        const int extra = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // A sequence cut off by the end of the text moves on by one byte only, so E2 82 at the end
        // gives two question marks.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
            out.push_back('?');
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload, and each following byte adds six bits: E2 82 AC
        // goes 2, 130, 8364, the euro sign.
        std::uint32_t cp = c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}
