/*
 * Bakes the glyphs of two DejaVu faces into GL textures and turns UTF-8 text into textured quads.
 * Load reads the font files without touching GL, so it may run before a context exists; it must
 * succeed before the metrics, Measure or Layout are used, since these dereference the faces
 * unchecked. Measure and Layout ask BucketFor for the texture of a size, which is baked on first
 * request and then kept. A bucket starts with coverage alone, and MakeOutline adds a second
 * channel the first time Outlined quads are wanted.
 */
#include "app/window/FontAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace orbit::window {

namespace {

// Printable ASCII plus the few symbols the game's texts use (the web build ships only these).
std::vector<int> GlyphSet() {
    std::vector<int> set;
    // The order matters: code points 32 to 126 fill slots 0 to 94, so IndexOf can subtract 32
    // instead of searching; the extra symbols follow from slot 95.
    for (int c = 32; c < 127; ++c)
        set.push_back(c);
    for (int c : {
#include "app/window/ExtraGlyphs.def"
         })
        set.push_back(c);
    return set;
}

constexpr float kBucketRatio = 1.2f;
constexpr float kSmallestBucket = 10.0f;
constexpr int kBucketCount = 16; // 10 px ... about 150 px; larger text scales the top bucket up

float BucketSize(int index) {
    return kSmallestBucket * std::pow(kBucketRatio, static_cast<float>(index));
}

} // namespace

struct FontAtlas::Bucket {
    GLuint texture = 0;
    float px = 0;
    int width = 0, height = 0;
    std::vector<stbtt_packedchar> chars;
    std::vector<unsigned char> coverage; // the glyphs, kept until the outline channel is made
    bool outlined = false;
};

struct FontAtlas::Face {
    // stbtt_fontinfo keeps a pointer into this buffer, so it must not be resized or freed while
    // info is in use.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    std::array<Bucket, kBucketCount> buckets;
    std::vector<int> glyphs = GlyphSet();

    // A code point outside the set falls back to the question mark, slot 31, so the result is a
    // valid index into Bucket::chars once the bucket is baked.
    int IndexOf(std::uint32_t cp) const {
        if (cp >= 32 && cp < 127) return static_cast<int>(cp - 32);
        auto it = std::find(glyphs.begin(), glyphs.end(), static_cast<int>(cp));
        return it == glyphs.end() ? '?' - 32 : static_cast<int>(it - glyphs.begin());
    }
};

FontAtlas::FontAtlas() = default;

FontAtlas::~FontAtlas() {
    for (auto& face : _faces)
        if (face)
            for (auto& b : face->buckets)
                if (b.texture) glDeleteTextures(1, &b.texture);
}

bool FontAtlas::Load() {
    std::string dir = "/usr/share/fonts/truetype/dejavu";
    if (const char* env = std::getenv("ORBITMERGE_FONT_DIR"); env && *env) dir = env;
    const char* files[2] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};
    for (int i = 0; i < 2; ++i) {
        auto face = std::make_unique<Face>();
        std::string path = dir + "/" + files[i];
        // One read of the whole file (a character at a time takes milliseconds at start-up).
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        // Opening at the end makes tellg the file size; a file that did not open gives -1 and is
        // left with empty data, which the check below reports.
        const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
        if (size > 0) {
            face->data.resize(static_cast<size_t>(size));
            in.seekg(0);
            if (!in.read(reinterpret_cast<char*>(face->data.data()), size)) face->data.clear();
        }
        if (face->data.empty() || !stbtt_InitFont(&face->info, face->data.data(),
                                                  stbtt_GetFontOffsetForIndex(face->data.data(), 0))) {
            std::fprintf(
                stderr,
                "font %s is missing or unreadable: install fonts-dejavu-core (scripts/install-deps.sh)\n",
                path.c_str());
            return false;
        }
        stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
        _faces[static_cast<size_t>(i)] = std::move(face);
    }
    // Reached only with both faces in place; a failure on the second leaves the first stored but
    // loaded() false.
    _loaded = true;
    return true;
}

float FontAtlas::Ascent(FontFace face, float px) const {
    const Face& f = *_faces[static_cast<size_t>(face)];
    // The font's own units become pixels here. The scale makes ascent minus descent equal px, so
    // Ascent and Descent add up to the size asked for.
    return f.ascent * stbtt_ScaleForPixelHeight(&f.info, px);
}

float FontAtlas::Descent(FontFace face, float px) const {
    const Face& f = *_faces[static_cast<size_t>(face)];
    return -f.descent * stbtt_ScaleForPixelHeight(&f.info, px);
}

float FontAtlas::LineHeight(FontFace face, float px) const {
    const Face& f = *_faces[static_cast<size_t>(face)];
    return (f.ascent - f.descent + f.lineGap) * stbtt_ScaleForPixelHeight(&f.info, px);
}

FontAtlas::Bucket& FontAtlas::BucketFor(FontFace faceId, float px) {
    Face& face = *_faces[static_cast<size_t>(faceId)];
    int index = 0;
    // Stops at the first bucket large enough for px. For 13 px, 10 and 12 are too small and 14.4
    // is taken, so text is drawn at 13 / 14.4, about 0.9 of its baked size. The 0.999 keeps
    // rounding in the power from pushing an exact 12 px up to 14.4.
    while (index < kBucketCount - 1 && BucketSize(index) < px * 0.999f)
        ++index;
    Bucket& b = face.buckets[static_cast<size_t>(index)];
    if (b.texture) return b;

    b.px = BucketSize(index);
    b.chars.resize(face.glyphs.size());
    // Room for a grown quad on each side of a glyph, and as much again for its neighbour's outline.
    const int margin = Margin(b.px);
    const int padding = 2 * margin + 1;
    int width = 256, height = 256;
    std::vector<unsigned char> pixels;
    // Grows the sheet until the glyphs fit, one side at a time: 256 x 256, 512 x 256, 512 x 512.
    // Each attempt starts from blank pixels, so nothing of a failed packing remains.
    for (;;) {
        pixels.assign(static_cast<size_t>(width) * height, 0);
        stbtt_pack_context pack;
        // Packed inside a border, so quads at the texture's edge have their margin too.
        stbtt_PackBegin(&pack, pixels.data() + static_cast<size_t>(margin) * width + margin, width - margin,
                        height - margin, width, padding, nullptr);
        stbtt_pack_range range{};
        range.font_size = b.px;
        range.array_of_unicode_codepoints = face.glyphs.data();
        range.num_chars = static_cast<int>(face.glyphs.size());
        range.chardata_for_range = b.chars.data();
        int ok = stbtt_PackFontRanges(&pack, face.data.data(), 0, &range, 1);
        stbtt_PackEnd(&pack);
        if (ok) break;
        if (width <= height)
            width *= 2;
        else
            height *= 2;
    }
    // The packer counted from the shifted corner; adding the margin makes the positions relative
    // to the whole texture, whose size Layout divides by.
    for (stbtt_packedchar& c : b.chars) {
        c.x0 = static_cast<unsigned short>(c.x0 + margin);
        c.x1 = static_cast<unsigned short>(c.x1 + margin);
        c.y0 = static_cast<unsigned short>(c.y0 + margin);
        c.y1 = static_cast<unsigned short>(c.y1 + margin);
    }
    b.width = width;
    b.height = height;
    glGenTextures(1, &b.texture);
    glBindTexture(GL_TEXTURE_2D, b.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    b.coverage = std::move(pixels);
    return b;
}

std::vector<std::uint32_t> FontAtlas::DecodeUtf8(std::string_view s) {
    std::vector<std::uint32_t> out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        // The lead byte's top bits give the number of bytes that follow. A stray continuation
        // byte, or a lead byte whose sequence is cut off by the end, becomes a question mark and
        // decoding resumes at the next byte.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
            out.push_back('?');
            ++i;
            continue;
        }
        // The mask drops the length bits from the lead byte. For C3 A9, C3 & 1F is 3; shifted by 6
        // and joined with 29 it gives U+00E9.
        std::uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

float FontAtlas::Measure(FontFace face, float px, std::string_view utf8) {
    Bucket& b = BucketFor(face, px);
    const Face& f = *_faces[static_cast<size_t>(face)];
    float scale = px / b.px, width = 0;
    for (std::uint32_t cp : DecodeUtf8(utf8))
        width += b.chars[static_cast<size_t>(f.IndexOf(cp))].xadvance * scale;
    return width;
}

// Runs once per bucket, because it reads the coverage and frees it at the end. The texture keeps
// its name, and red still holds the plain coverage.
void FontAtlas::MakeOutline(Bucket& b) {
    const int w = b.width, h = b.height;
    auto at = [&](float x, float y) { // bilinear, zero outside
        const float fx = std::floor(x), fy = std::floor(y);
        const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
        const float tx = x - fx, ty = y - fy;
        auto texel = [&](int xx, int yy) {
            if (xx < 0 || yy < 0 || xx >= w || yy >= h) return 0.0f;
            return b.coverage[static_cast<size_t>(yy) * static_cast<size_t>(w) + static_cast<size_t>(xx)] /
                   255.0f;
        };
        return (texel(x0, y0) * (1 - tx) + texel(x0 + 1, y0) * tx) * (1 - ty) +
               (texel(x0, y0 + 1) * (1 - tx) + texel(x0 + 1, y0 + 1) * tx) * ty;
    };
    const float r = OutlineWidth(b.px);
    // 0.7 is close to 1 / sqrt(2), so the diagonal copies lie about as far out as the straight
    // ones.
    const float d = r * 0.7f;
    const float offsets[8][2] = {{-r, 0}, {r, 0}, {0, -r}, {0, r}, {-d, -d}, {d, -d}, {-d, d}, {d, d}};
    std::vector<unsigned char> rg(static_cast<size_t>(w) * static_cast<size_t>(h) * 2);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
            // Where two copies are full and the others empty, 0.1 x 0.1 = 0.01 gets through, so
            // the outline is 0.99, stored as 252.
            float through = 1.0f; // what the eight copies let through
            for (const auto& o : offsets)
                through *=
                    1.0f - kOutlineOpacity * at(static_cast<float>(x) + o[0], static_cast<float>(y) + o[1]);
            rg[i * 2] = b.coverage[i];
            rg[i * 2 + 1] = static_cast<unsigned char>(std::lround((1.0f - through) * 255.0f));
        }
    glBindTexture(GL_TEXTURE_2D, b.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RG8, w, h, 0, GL_RG, GL_UNSIGNED_BYTE, rg.data());
    b.outlined = true;
    b.coverage.clear();
    b.coverage.shrink_to_fit();
}

GLuint FontAtlas::Layout(FontFace face, float px, std::string_view utf8,
                         const std::function<void(const GlyphQuad&)>& emit, Quads quads) {
    Bucket& b = BucketFor(face, px);
    if (quads == Quads::Outlined && !b.outlined) MakeOutline(b);
    const Face& f = *_faces[static_cast<size_t>(face)];
    const float scale = px / b.px;
    const float grow = quads == Quads::Tight ? 0.0f : static_cast<float>(Margin(b.px));
    const auto tw = static_cast<float>(b.width), th = static_cast<float>(b.height);
    float pen = 0;
    for (std::uint32_t cp : DecodeUtf8(utf8)) {
        const stbtt_packedchar& c = b.chars[static_cast<size_t>(f.IndexOf(cp))];
        // Blank glyphs such as the space give no quad but still advance the pen.
        if (c.x1 > c.x0) {
            GlyphQuad q{};
            q.x0 = pen + (c.xoff - grow) * scale;
            q.x1 = pen + (c.xoff2 + grow) * scale;
            // stb measures y downwards, the quad upwards, hence the changed sign and the swapped
            // ends: yoff -20 and yoff2 0, tight and at scale 1, give y0 = 0 and y1 = 20.
            q.y0 = -(c.yoff2 + grow) * scale;
            q.y1 = -(c.yoff - grow) * scale;
            q.u0 = (c.x0 - grow) / tw;
            q.u1 = (c.x1 + grow) / tw;
            q.v0 = (c.y1 + grow) / th;
            q.v1 = (c.y0 - grow) / th;
            emit(q);
        }
        pen += c.xadvance * scale;
    }
    return b.texture;
}

} // namespace orbit::window
