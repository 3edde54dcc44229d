#pragma once
// Batched 2D drawing in framebuffer pixels (origin bottom-left): anti-aliased rounded rectangles,
// rings and soft shadows from a distance function in the fragment shader, flat polygons, glyphs.
// Everything the UI and the overlays draw goes through here. A frame's shapes go up in one buffer
// and are drawn in order as runs of one kind each: every kind has its own small shader (a software
// rasteriser runs every branch of a shared one for every pixel), and opaque flat runs (the sky,
// backdrops) are drawn without blending.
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
    void RoundedRect(const Rect& r, const Color& c, float radius, float stroke = 0.0f,
                     const Rect* clip = nullptr);
    // The same shape rotated by `radians` about its centre.
    void RotatedRect(Vector2 centre, Vector2 halfSize, float radians, const Color& c, float radius);
    // A line with round caps.
    void Line(Vector2 a, Vector2 b, float width, const Color& c);
    void Circle(Vector2 centre, float radius, const Color& c, float stroke = 0.0f);
    // Blurred rounded rectangle: drop shadows and halos.
    // `hollow`: leave out the fully covered middle (an opaque shape is drawn over it anyway).
    void SoftRect(const Rect& r, const Color& c, float radius, float blur, bool hollow = false);
    void Glow(Vector2 centre, float radius, const Color& c);
    void Triangle(Vector2 a, Vector2 b, Vector2 c, const Color& colour);
    void Polygon(const Vector2* points, int count, const Color& c); // convex, as a fan
    void Gradient(const Rect& r, const Color& top, const Color& bottom);

    // One line of text; (x, baseline) is the pen start for Left, the centre for Center, the end for Right.
    void Text(FontFace face, float px, std::string_view utf8, float x, float baseline, const Color& c,
              TextAlign align = TextAlign::Left);
    // The same over its black shadow `drop` pixels below (whole pixels, at most FontAtlas::OutlineWidth),
    // of opacity `shadowAlpha`: one pass, where text and shadow would be two.
    void ShadowedText(FontFace face, float px, std::string_view utf8, float x, float baseline, const Color& c,
                      float drop, float shadowAlpha, TextAlign align = TextAlign::Left);
    // The same ringed by an outline of colour `outline` (see FontAtlas::OutlineWidth): one pass.
    void OutlinedText(FontFace face, float px, std::string_view utf8, float x, float baseline, const Color& c,
                      const Color& outline, TextAlign align = TextAlign::Left);
    FontAtlas& font() { return *_font; }

    // Recording: what is asked for between StartRecording() and StopRecording() is kept, not drawn,
    // until Replay() or DrawLayer() puts it in the frame. Recordings of one frame lie one after the
    // other, so consecutive ones together are one recording again; the last frame's stay readable.
    struct Recording {
        size_t first = 0, count = 0; // shapes of the frame's record
    };
    void StartRecording();
    Recording StopRecording();
    static Recording Joined(Recording a, Recording b) {
        return {a.count ? a.first : b.first, a.count + b.count};
    }
    // True when `now` (this frame's) holds exactly the shapes `before` (the last frame's) held.
    bool SameAsLastFrame(Recording now, Recording before) const;
    Rect Bounds(Recording r) const; // of its shapes' corners, in framebuffer pixels
    void Replay(Recording r);
    // The same picture as Replay(), through a texture: the shapes are drawn into it once, and while
    // a later frame asks for exactly the same shapes that texture is all that is drawn. Shapes
    // stacked over each other (a button's plate, icon and labels) then cost one blended layer.
    // Shapes that hardly overlap are replayed: their own pixels cost no more than a layer's.
    void DrawLayer(Recording r);
    // Off: DrawLayer() replays (a reference picture for the tests).
    void SetLayersEnabled(bool on) { _layersEnabled = on; }
    int layersBuilt() const { return _layersBuilt; } // textures drawn into this frame
    int layersDrawn() const { return _layersDrawn; } // layers drawn from a texture this frame

    int drawCalls() const { return _drawCalls; }

private:
    enum Kind {
        kFlat = 0,
        kRounded,
        kGlyph,
        kGlow,
        kSoft,
        kShadowedGlyph,
        kOutlinedGlyph,
        kLayer, // a premultiplied texture
        kKindCount
    };
    struct Vertex {
        float x, y, u, v;
        std::uint32_t color;
        float hx, hy, radius, stroke;
    };
    struct Box {
        float x0, y0, x1, y1;
        float Area() const { return (x1 - x0) * (y1 - y0); }
    };
    struct Run {
        Kind kind = kFlat;
        GLuint texture = 0;
        bool opaque = false;
        std::vector<Vertex> vertices;
        std::vector<Box> boxes; // where its shapes lie
        bool Overlaps(const Box& b) const;
        void Add(const Box& b);
        size_t first = 0; // where it lands in the frame's buffer
    };
    static constexpr size_t kRunLookBack = 48;
    void Quad(const Rect& r, float u0, float v0, float u1, float v1, const Color& c, float hx, float hy,
              float radius, float stroke, Kind kind);
    // A rounded shape as its edge bands (distance function) around a flat inside; `margin` is how
    // far inside the edge the shape is fully covered, `stroke` the shader's fourth shape value.
    void Banded(const Rect& outer, const Rect& shape, const Color& c, float radius, float margin,
                float stroke, Kind kind, bool hollow = false);
    // Adds one shape's triangles to a run of its kind (see Emit's comment for which one).
    void Emit(Kind kind, GLuint texture, bool opaque, const Vertex* v, size_t n);
    static std::uint32_t Pack(const Color& c);
    static bool Textured(Kind kind) {
        return kind == kGlyph || kind == kShadowedGlyph || kind == kOutlinedGlyph || kind == kLayer;
    }
    // One shape as Emit got it, kept by a recording or a layer.
    struct Recorded {
        Kind kind;
        GLuint texture;
        bool opaque;
        std::uint32_t firstVertex, vertexCount;
    };
    struct Record {
        std::vector<Recorded> shapes;
        std::vector<Vertex> vertices;
        void Clear() {
            shapes.clear();
            vertices.clear();
        }
    };
    static bool SameShapes(const Record& a, Recording ra, const Record& b, Recording rb);
    struct Layer {
        GLuint texture = 0, framebuffer = 0;
        int x = 0, y = 0, width = 0, height = 0; // framebuffer pixels it covers
        Record content;                          // the shapes it shows
        long lastUsed = 0;
    };
    bool WorthALayer(Recording r) const;
    Layer* FindLayer(Recording r);
    Layer* BuildLayer(Recording r);
    void DropUnusedLayers();
    // Glyph quads of one line; `shape` gives each its shader's four values (from the quad itself).
    template <typename Shape>
    void Glyphs(FontFace face, float px, std::string_view utf8, float x, float baseline, const Color& c,
                TextAlign align, Kind kind, FontAtlas::Quads quads, Shape shape);

    FontAtlas* _font = nullptr;
    ShaderProgram _programs[kKindCount];
    GLuint _vao = 0, _vbo = 0, _white = 0;
    size_t _vboCapacity = 0;
    std::vector<Vertex> _vertices;
    std::vector<Run> _runs; // kept between frames with their capacity; the first _runCount are live
    size_t _runCount = 0;
    std::vector<GlyphQuad> _glyphs; // scratch of Text()
    GLuint _glyphTexture = 0;       // the atlas the glyph quads being added sample from
    int _width = 1, _height = 1;
    int _drawCalls = 0;

    Record _records[2]; // this frame's recordings and the last frame's
    int _current = 0;
    bool _recording = false;
    size_t _recordStart = 0;
    std::vector<Layer> _layers;
    GLuint _layerVao = 0, _layerVbo = 0;
    size_t _layerVboCapacity = 0;
    std::vector<Vertex> _layerVertices; // scratch of BuildLayer()
    long _frame = 0;
    bool _layersEnabled = true;
    int _layersBuilt = 0, _layersDrawn = 0;
};

} // namespace orbit::window
