#pragma once
// Batched 2D drawing in framebuffer pixels (origin bottom-left): anti-aliased rounded rectangles,
// rings and soft shadows from a distance function in the fragment shader, flat polygons, glyphs.
// Everything the UI and the overlays draw goes through here; one draw call per texture change.
#include <cstdint>
#include <string_view>
#include <vector>

#include "app/window/FontAtlas.h"
#include "app/window/ShaderProgram.h"
#include "engine/Color.h"
#include "engine/Vector2.h"
#include "engine/ui/Rect.h"

namespace orbit::window {

enum class TextAlign { Left, Center, Right };

class Painter2D {
public:
    Painter2D() = default;
    ~Painter2D();
    Painter2D(const Painter2D&) = delete;
    Painter2D& operator=(const Painter2D&) = delete;

    bool Init(FontAtlas* font);
    void Begin(int framebufferWidth, int framebufferHeight);
    void Flush();

    // Filled (stroke 0) or outlined rounded rectangle. With `clip`, only the part inside it is drawn,
    // cut straight while the rest keeps the full shape (fills of progress bars and timers).
    void RoundedRect(const Rect& r, const Color& c, float radius, float stroke = 0.0f, const Rect* clip = nullptr);
    // The same shape rotated by `radians` about its centre.
    void RotatedRect(Vector2 centre, Vector2 halfSize, float radians, const Color& c, float radius);
    // A line with round caps.
    void Line(Vector2 a, Vector2 b, float width, const Color& c);
    void Circle(Vector2 centre, float radius, const Color& c, float stroke = 0.0f);
    // Blurred rounded rectangle: drop shadows and halos.
    void SoftRect(const Rect& r, const Color& c, float radius, float blur);
    void Glow(Vector2 centre, float radius, const Color& c);
    void Triangle(Vector2 a, Vector2 b, Vector2 c, const Color& colour);
    void Polygon(const Vector2* points, int count, const Color& c);  // convex, as a fan
    void Gradient(const Rect& r, const Color& top, const Color& bottom);

    // One line of text; (x, baseline) is the pen start for Left, the centre for Center, the end for Right.
    void Text(FontFace face, float px, std::string_view utf8, float x, float baseline, const Color& c,
              TextAlign align = TextAlign::Left);
    FontAtlas& font() { return *_font; }

    int drawCalls() const { return _drawCalls; }

private:
    struct Vertex {
        float x, y, u, v;
        std::uint32_t color;
        float hx, hy, radius, stroke, mode;
    };
    void Quad(const Rect& r, float u0, float v0, float u1, float v1, const Color& c, float hx, float hy,
              float radius, float stroke, float mode);
    void Push(const Vertex& v) { _vertices.push_back(v); }
    void UseTexture(GLuint texture);
    static std::uint32_t Pack(const Color& c);

    FontAtlas* _font = nullptr;
    ShaderProgram _program;
    GLuint _vao = 0, _vbo = 0, _white = 0, _texture = 0;
    GLint _uViewport = -1;
    std::vector<Vertex> _vertices;
    int _width = 1, _height = 1;
    int _drawCalls = 0;
};

} // namespace orbit::window
