#include "app/window/Painter2D.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace orbit::window {

namespace {

enum Mode { kFlat = 0, kRounded = 1, kGlyph = 2, kGlow = 3, kSoft = 4 };

const char* kVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
layout(location = 4) in float aMode;
uniform vec2 uViewport;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
out float vMode;
void main() {
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    vMode = aMode;
    gl_Position = vec4(aPos / uViewport * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
in float vMode;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
float roundedBox(vec2 p, vec2 halfSize, float r) {
    vec2 q = abs(p) - halfSize + vec2(r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
void main() {
    float a = 1.0;
    if (vMode < 0.5) {
        fragColor = vColor;
        return;
    }
    if (vMode < 1.5) {
        float d = roundedBox(vUv, vShape.xy, vShape.z);
        float aa = max(fwidth(d), 0.0001);
        a = clamp(0.5 - d / aa, 0.0, 1.0);
        if (vShape.w > 0.0) a *= clamp(0.5 + (d + vShape.w) / aa, 0.0, 1.0);
    } else if (vMode > 1.5 && vMode < 2.5) {
        a = texture(uTexture, vUv).r;
    } else if (vMode > 2.5 && vMode < 3.5) {
        float r = clamp(1.0 - length(vUv), 0.0, 1.0);
        a = r * r;
    } else if (vMode > 3.5) {
        float d = roundedBox(vUv, vShape.xy, vShape.z);
        a = 1.0 - smoothstep(-vShape.w, vShape.w, d);
    }
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

} // namespace

Painter2D::~Painter2D() {
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_vao) glDeleteVertexArrays(1, &_vao);
    if (_white) glDeleteTextures(1, &_white);
}

bool Painter2D::Init(FontAtlas* font) {
    _font = font;
    if (!_program.Build("painter2d", kVertex, kFragment)) return false;
    _uViewport = _program.Uniform("uViewport");
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, hx)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, mode)));
    glBindVertexArray(0);

    const unsigned char white = 255;
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &white);
    _vertices.reserve(8192);
    return true;
}

void Painter2D::Begin(int framebufferWidth, int framebufferHeight) {
    _width = std::max(1, framebufferWidth);
    _height = std::max(1, framebufferHeight);
    _texture = _white;
    _drawCalls = 0;
    _vertices.clear();
}

void Painter2D::UseTexture(GLuint texture) {
    if (texture == _texture) return;
    Flush();
    _texture = texture;
}

void Painter2D::Flush() {
    if (_vertices.empty()) return;
    glViewport(0, 0, _width, _height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _program.Use();
    glUniform2f(_uViewport, static_cast<float>(_width), static_cast<float>(_height));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glUniform1i(_program.Uniform("uTexture"), 0);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)), _vertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_vertices.size()));
    glBindVertexArray(0);
    ++_drawCalls;
    _vertices.clear();
}

std::uint32_t Painter2D::Pack(const Color& c) {
    auto to8 = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return to8(c.r) | (to8(c.g) << 8) | (to8(c.b) << 16) | (to8(c.a) << 24);
}

void Painter2D::Quad(const Rect& r, float u0, float v0, float u1, float v1, const Color& c, float hx, float hy,
                     float radius, float stroke, float mode) {
    if (c.a <= 0.002f) return;
    const std::uint32_t col = Pack(c);
    Vertex a{r.xMin(), r.yMin(), u0, v0, col, hx, hy, radius, stroke, mode};
    Vertex b{r.xMax(), r.yMin(), u1, v0, col, hx, hy, radius, stroke, mode};
    Vertex d{r.xMax(), r.yMax(), u1, v1, col, hx, hy, radius, stroke, mode};
    Vertex e{r.xMin(), r.yMax(), u0, v1, col, hx, hy, radius, stroke, mode};
    Push(a); Push(b); Push(d);
    Push(a); Push(d); Push(e);
}

void Painter2D::RoundedRect(const Rect& r, const Color& c, float radius, float stroke, const Rect* clip) {
    if (r.width <= 0 || r.height <= 0) return;
    UseTexture(_white);
    const float hx = r.width * 0.5f, hy = r.height * 0.5f;
    radius = std::clamp(radius, 0.0f, std::min(hx, hy));
    // One pixel of margin so the anti-aliased edge is not cut by the quad.
    Rect q = Rect::MinMax(r.xMin() - 1, r.yMin() - 1, r.xMax() + 1, r.yMax() + 1);
    if (clip) {
        q = Rect::MinMax(std::max(q.xMin(), clip->xMin()), std::max(q.yMin(), clip->yMin()),
                         std::min(q.xMax(), clip->xMax()), std::min(q.yMax(), clip->yMax()));
        if (q.width <= 0 || q.height <= 0) return;
    }
    if (radius <= 0.0f && stroke <= 0.0f) {
        // Square corners need no distance function: the flat path is far cheaper per pixel, which
        // matters for full-screen backdrops on a software rasteriser.
        Rect flat = clip ? Rect::MinMax(std::max(r.xMin(), clip->xMin()), std::max(r.yMin(), clip->yMin()),
                                        std::min(r.xMax(), clip->xMax()), std::min(r.yMax(), clip->yMax()))
                         : r;
        if (flat.width > 0 && flat.height > 0) Quad(flat, 0, 0, 0, 0, c, 0, 0, 0, 0, kFlat);
        return;
    }
    Quad(q, q.xMin() - r.center().x, q.yMin() - r.center().y, q.xMax() - r.center().x, q.yMax() - r.center().y, c, hx,
         hy, radius, stroke, kRounded);
}

void Painter2D::RotatedRect(Vector2 centre, Vector2 half, float radians, const Color& c, float radius) {
    if (c.a <= 0.002f) return;
    UseTexture(_white);
    const float cs = std::cos(radians), sn = std::sin(radians);
    const float ex = half.x + 1, ey = half.y + 1;
    const std::uint32_t col = Pack(c);
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    auto corner = [&](float lx, float ly) {
        return Vertex{centre.x + lx * cs - ly * sn, centre.y + lx * sn + ly * cs, lx, ly, col, half.x, half.y, radius, 0,
                      static_cast<float>(kRounded)};
    };
    Vertex a = corner(-ex, -ey), b = corner(ex, -ey), d = corner(ex, ey), e = corner(-ex, ey);
    Push(a); Push(b); Push(d);
    Push(a); Push(d); Push(e);
}

void Painter2D::Line(Vector2 a, Vector2 b, float width, const Color& c) {
    Vector2 d{b.x - a.x, b.y - a.y};
    float length = std::sqrt(d.x * d.x + d.y * d.y);
    float w = width * 0.5f;
    RotatedRect({(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f}, {length * 0.5f + w, w}, std::atan2(d.y, d.x), c, w);
}

void Painter2D::Circle(Vector2 centre, float radius, const Color& c, float stroke) {
    RoundedRect(Rect(centre.x - radius, centre.y - radius, radius * 2, radius * 2), c, radius, stroke);
}

void Painter2D::SoftRect(const Rect& r, const Color& c, float radius, float blur) {
    UseTexture(_white);
    const float hx = r.width * 0.5f, hy = r.height * 0.5f;
    radius = std::clamp(radius, 0.0f, std::min(hx, hy));
    Rect q = Rect::MinMax(r.xMin() - blur, r.yMin() - blur, r.xMax() + blur, r.yMax() + blur);
    Quad(q, -hx - blur, -hy - blur, hx + blur, hy + blur, c, hx, hy, radius, std::max(blur, 0.5f), kSoft);
}

void Painter2D::Glow(Vector2 centre, float radius, const Color& c) {
    UseTexture(_white);
    Quad(Rect(centre.x - radius, centre.y - radius, radius * 2, radius * 2), -1, -1, 1, 1, c, 0, 0, 0, 0, kGlow);
}

void Painter2D::Triangle(Vector2 a, Vector2 b, Vector2 c, const Color& colour) {
    if (colour.a <= 0.002f) return;
    UseTexture(_white);
    const std::uint32_t col = Pack(colour);
    Push({a.x, a.y, 0, 0, col, 0, 0, 0, 0, kFlat});
    Push({b.x, b.y, 0, 0, col, 0, 0, 0, 0, kFlat});
    Push({c.x, c.y, 0, 0, col, 0, 0, 0, 0, kFlat});
}

void Painter2D::Polygon(const Vector2* p, int count, const Color& c) {
    for (int i = 1; i + 1 < count; ++i) Triangle(p[0], p[i], p[i + 1], c);
}

void Painter2D::Gradient(const Rect& r, const Color& top, const Color& bottom) {
    UseTexture(_white);
    const std::uint32_t t = Pack(top), b = Pack(bottom);
    Vertex v0{r.xMin(), r.yMin(), 0, 0, b, 0, 0, 0, 0, kFlat};
    Vertex v1{r.xMax(), r.yMin(), 0, 0, b, 0, 0, 0, 0, kFlat};
    Vertex v2{r.xMax(), r.yMax(), 0, 0, t, 0, 0, 0, 0, kFlat};
    Vertex v3{r.xMin(), r.yMax(), 0, 0, t, 0, 0, 0, 0, kFlat};
    Push(v0); Push(v1); Push(v2);
    Push(v0); Push(v2); Push(v3);
}

void Painter2D::Text(FontFace face, float px, std::string_view utf8, float x, float baseline, const Color& c,
                     TextAlign align) {
    if (!_font || !_font->loaded() || utf8.empty() || px < 1.0f || c.a <= 0.002f) return;
    if (align != TextAlign::Left) {
        float w = _font->Measure(face, px, utf8);
        x -= align == TextAlign::Center ? w * 0.5f : w;
    }
    // Whole pixels on the baseline keep small text sharp.
    x = std::round(x);
    baseline = std::round(baseline);
    std::vector<GlyphQuad> quads;
    quads.reserve(utf8.size());
    GLuint texture = _font->Layout(face, px, utf8, [&](const GlyphQuad& q) { quads.push_back(q); });
    UseTexture(texture);
    for (const GlyphQuad& q : quads)
        Quad(Rect::MinMax(x + q.x0, baseline + q.y0, x + q.x1, baseline + q.y1), q.u0, q.v0, q.u1, q.v1, c, 0, 0, 0, 0,
             kGlyph);
}

} // namespace orbit::window
