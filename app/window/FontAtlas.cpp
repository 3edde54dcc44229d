/*
 * Turns UTF-8 text into textured glyph quads, using one texture per font face and size bucket.
 * Layout picks a bucket, which is packed and uploaded on first use, and scales its quads to the
 * size asked for. The first outlined text in a bucket replaces the texture's image with a
 * two-channel one, made from the coverage kept since packing. Load must have succeeded before
 * Layout, as it sizes the bucket tables. Building, outlining and deleting textures need a current
 * GL context, in the destructor too once a bucket has been built.
 */
#include "app/window/FontAtlas.h"

#include <algorithm>
#include <cmath>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace orbit::window {

namespace {

constexpr float kBucketRatio = 1.2f;
constexpr float kSmallestBucket = 10.0f;
constexpr int kBucketCount = 16; // 10 px ... about 150 px; larger text scales the top bucket up

float BucketSize(int index) {
    return kSmallestBucket * std::pow(kBucketRatio, static_cast<float>(index));
}

} // namespace

// One face at one size. A zero texture marks a bucket not yet built, and chars runs parallel to
// the metrics' glyph list, so a glyph slot indexes it directly.
struct FontAtlas::Bucket {
    GLuint texture = 0;
    float px = 0;
    int width = 0, height = 0;
    std::vector<stbtt_packedchar> chars;
    std::vector<unsigned char> coverage; // the glyphs, kept until the outline channel is made
    bool outlined = false;
};

FontAtlas::FontAtlas() = default;

FontAtlas::~FontAtlas() {
    for (auto& face : _buckets)
        for (auto& b : face)
            if (b.texture) glDeleteTextures(1, &b.texture);
}

bool FontAtlas::Load() {
    if (!_metrics.Load()) return false;
    for (auto& face : _buckets)
        face.resize(kBucketCount);
    _loaded = true;
    return true;
}

FontAtlas::Bucket& FontAtlas::BucketFor(FontFace faceId, float px) {
    int index = 0;
    while (index < kBucketCount - 1 && BucketSize(index) < px * 0.999f)
        ++index;
    Bucket& b = _buckets[static_cast<size_t>(faceId)][static_cast<size_t>(index)];
    if (b.texture) return b;

    b.px = BucketSize(index);
    std::vector<int> glyphs = _metrics.Glyphs();
    b.chars.resize(glyphs.size());
    // Room for a grown quad on each side of a glyph, and as much again for its neighbour's outline.
    const int margin = Margin(b.px);
    // A margin of 3, for example, leaves 7 texels between glyphs: 3 for each neighbour and one
    // spare.
    const int padding = 2 * margin + 1;
    int width = 256, height = 256;
    std::vector<unsigned char> pixels;
    // Packs again from scratch in a larger texture until the packer reports success, doubling the
    // width first: 256x256, 512x256, 512x512.
    for (;;) {
        pixels.assign(static_cast<size_t>(width) * height, 0);
        stbtt_pack_context pack;
        // Packed inside a border, so quads at the texture's edge have their margin too.
        stbtt_PackBegin(&pack, pixels.data() + static_cast<size_t>(margin) * width + margin, width - margin,
                        height - margin, width, padding, nullptr);
        stbtt_pack_range range{};
        range.font_size = b.px;
        range.array_of_unicode_codepoints = glyphs.data();
        range.num_chars = static_cast<int>(glyphs.size());
        range.chardata_for_range = b.chars.data();
        int ok = stbtt_PackFontRanges(&pack, _metrics.FileData(faceId), 0, &range, 1);
        stbtt_PackEnd(&pack);
        if (ok) break;
        if (width <= height)
            width *= 2;
        else
            height *= 2;
    }
    // The packer saw only the area inside the border, so its coordinates are shifted by the margin
    // to become positions in the whole texture.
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

// Red keeps the plain coverage and green receives the outline, as if the glyph had been stamped
// eight times around itself. The texture name is reused, so names returned by earlier Layout calls
// stay valid. It can run only once per bucket, because the coverage it reads is freed at the end.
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
    // 0.7 is close to the cosine of 45 degrees, so the diagonal copies lie about as far out as the
    // straight ones.
    const float d = r * 0.7f;
    const float offsets[8][2] = {{-r, 0}, {r, 0}, {0, -r}, {0, r}, {-d, -d}, {d, -d}, {-d, d}, {d, d}};
    std::vector<unsigned char> rg(static_cast<size_t>(w) * static_cast<size_t>(h) * 2);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
            float through = 1.0f; // what the eight copies let through
            // Multiplying what passes through lets overlapping copies darken without exceeding
            // full cover: at an opacity of 0.5, two fully covering copies let 0.25 through, which
            // is stored as 191.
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

// Places the quads from a pen that starts at 0 on the baseline, and returns the texture they must
// be drawn with.
GLuint FontAtlas::Layout(FontFace face, float px, std::string_view utf8,
                         const std::function<void(const GlyphQuad&)>& emit, Quads quads) {
    Bucket& b = BucketFor(face, px);
    if (quads == Quads::Outlined && !b.outlined) MakeOutline(b);
    const float scale = px / b.px;
    // Counted in bucket pixels: positions scale it and texture coordinates do not, so a grown quad
    // shows more of the surroundings while the glyph keeps its size.
    const float grow = quads == Quads::Tight ? 0.0f : static_cast<float>(Margin(b.px));
    const auto tw = static_cast<float>(b.width), th = static_cast<float>(b.height);
    float pen = 0;
    for (std::uint32_t cp : FontMetrics::DecodeUtf8(utf8)) {
        const stbtt_packedchar& c = b.chars[static_cast<size_t>(_metrics.GlyphSlot(cp))];
        // A glyph without area, such as a space, emits no quad but still moves the pen.
        if (c.x1 > c.x0) {
            GlyphQuad q{};
            q.x0 = pen + (c.xoff - grow) * scale;
            q.x1 = pen + (c.xoff2 + grow) * scale;
            // stb_truetype measures y downwards from the baseline and the quads upwards, hence the
            // negation and the swapped v. Ungrown and at scale 1, offsets of -8 and 2 become a
            // quad from y -2 to 8.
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
