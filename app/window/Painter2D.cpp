/*
 * Turns 2D shapes and text into batched triangles. The drawing calls work out vertices and hand
 * them to Emit, which sorts them into runs of one kind and texture, or appends them to the frame's
 * record while recording; Flush uploads the runs together and draws them in order. A recorded
 * range can be replayed, compared with the last frame's, or drawn once into a texture that
 * DrawLayer then lays down as a single quad. Init comes first, then Begin for each frame, the
 * shapes, and Flush. Replay and DrawLayer belong after StopRecording, since they read the record
 * that Emit would otherwise be extending.
 */
#include "app/window/Painter2D.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>

namespace orbit::window {

namespace {

// Positions are framebuffer pixels from the bottom left: x = 200 in a viewport 800 wide becomes
// 200 / 800 * 2 - 1 = -0.5. aShape means something different per kind: half size, radius and
// stroke or blur for boxes, a texture offset and alpha for shadowed glyphs, the ring's colour for
// outlined ones.
const char* kVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
uniform vec2 uViewport;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
void main() {
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    gl_Position = vec4(aPos / uViewport * 2.0 - 1.0, 0.0, 1.0);
}
)";

// One body, built once per kind with KIND set, so each program holds only its own few lines.
const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
float roundedBox(vec2 p, vec2 halfSize, float r) {
    vec2 q = abs(p) - halfSize + vec2(r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
void main() {
#if KIND == 0
    fragColor = vColor;
#elif KIND == 1
    float d = roundedBox(vUv, vShape.xy, vShape.z);
    float aa = max(fwidth(d), 0.0001);
    float a = clamp(0.5 - d / aa, 0.0, 1.0);
    if (vShape.w > 0.0) a *= clamp(0.5 + (d + vShape.w) / aa, 0.0, 1.0);
    fragColor = vec4(vColor.rgb, vColor.a * a);
#elif KIND == 2
    fragColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r);
#elif KIND == 3
    float r = clamp(1.0 - length(vUv), 0.0, 1.0);
    fragColor = vec4(vColor.rgb, vColor.a * r * r);
#elif KIND == 4
    float d = roundedBox(vUv, vShape.xy, vShape.z);
    fragColor = vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(-vShape.w, vShape.w, d)));
#elif KIND == 5
    // The glyph over its black shadow (the texture a little further up, vShape.xy), composited here.
    float fill = texture(uTexture, vUv).r * vColor.a;
    float shadow = texture(uTexture, vUv + vShape.xy).r * vShape.z;
    float a = fill + shadow * (1.0 - fill);
    fragColor = vec4(vColor.rgb * (fill / max(a, 0.0001)), a);
#elif KIND == 6
    // The glyph over its outline (the texture's second channel) of colour vShape.
    vec2 t = texture(uTexture, vUv).rg;
    float fill = t.r * vColor.a;
    float ring = t.g * vShape.a;
    float a = fill + ring * (1.0 - fill);
    fragColor = vec4(mix(vShape.rgb, vColor.rgb, fill / max(a, 0.0001)), a);
#else
    fragColor = texture(uTexture, vUv); // premultiplied already
#endif
}
)";

// Entry k names the program that Init builds with KIND k, so this list, the Kind values and the
// shader's branches must keep one order.
const char* const kKindNames[] = {"painter2d flat",           "painter2d rounded", "painter2d glyph",
                                  "painter2d glow",           "painter2d soft",    "painter2d shadowed glyph",
                                  "painter2d outlined glyph", "painter2d layer"};

// Every run blends "over" with straight colours. Into a transparent layer that same blend leaves
// premultiplied colours, which a layer's quad then lays over the frame as they are.
void BlendStraight() {
    // Alpha has its own source factor of one so that coverage adds up properly: half-transparent
    // red on an empty layer leaves red 0.5 and alpha 0.5. With GL_SRC_ALPHA there too, the alpha
    // would end as 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}
void BlendPremultiplied() {
    // The colours already carry their alpha; multiplying by it again would darken translucent
    // parts, 0.5 turning into 0.25.
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

} // namespace

// Deletes GL objects, so the context they were made in must still be current.
Painter2D::~Painter2D() {
    for (Layer& layer : _layers) {
        glDeleteFramebuffers(1, &layer.framebuffer);
        glDeleteTextures(1, &layer.texture);
    }
    if (_layerVbo) glDeleteBuffers(1, &_layerVbo);
    if (_layerVao) glDeleteVertexArrays(1, &_layerVao);
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_vao) glDeleteVertexArrays(1, &_vao);
    if (_white) glDeleteTextures(1, &_white);
}

// The font is kept as a pointer and not deleted here, so it must outlive the text calls; with
// null, text is simply not drawn. False means that no buffers were made. The other programs may
// still fail later, in which case Flush leaves out their shapes.
bool Painter2D::Init(FontAtlas* font) {
    _font = font;
    for (int k = 0; k < kKindCount; ++k)
        _programs[k].Define(kKindNames[k], kVertex, "#define KIND " + std::to_string(k) + "\n" + kFragment);
    // Every frame draws flat shapes: if that one does not build, none will.
    if (!_programs[kFlat].Build()) return false;
    // The frame's vertices, and (apart, so a frame's upload never waits on them) the layers'.
    for (auto [vao, vbo] : {std::pair{&_vao, &_vbo}, std::pair{&_layerVao, &_layerVbo}}) {
        glGenVertexArrays(1, vao);
        glGenBuffers(1, vbo);
        glBindVertexArray(*vao);
        // The attribute pointers below refer to whichever buffer is bound now, and the bound
        // vertex array remembers them, so drawing later needs only the vertex array.
        glBindBuffer(GL_ARRAY_BUFFER, *vbo);
        const auto stride = static_cast<GLsizei>(sizeof(Vertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
        glEnableVertexAttribArray(2);
        // Four normalised bytes in the order Pack lays them out, red in the lowest; 255 arrives in
        // the shader as 1.0.
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, color)));
        glEnableVertexAttribArray(3);
        // Reads four floats from hx on, so hx, hy, radius and stroke must stay adjacent and in
        // this order in Vertex.
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, hx)));
    }
    glBindVertexArray(0);

    // One white texel stands in for the texture of kinds that sample none, so that they share one
    // texture id and can be batched.
    const unsigned char white = 255;
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    // Rows of single bytes are not padded to four, the default alignment.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &white);
    _vertices.reserve(8192);
    return true;
}

void Painter2D::Begin(int framebufferWidth, int framebufferHeight) {
    // A window of size zero would make the vertex shader divide by zero.
    _width = std::max(1, framebufferWidth);
    _height = std::max(1, framebufferHeight);
    _drawCalls = 0;
    _runCount = 0;
    // Must be counted up before DropUnusedLayers, which compares against the frame just finished.
    ++_frame;
    // The two records take turns: the last frame's stays readable for SameAsLastFrame while the
    // older one is emptied and refilled.
    _current ^= 1;
    _records[_current].Clear();
    _recording = false;
    _layersBuilt = _layersDrawn = 0;
    DropUnusedLayers();
}

// Edges that merely touch do not count: 0..10 and 10..20 are apart. As a box may include empty
// area, a true result can cost an extra run but does not change the picture.
bool Painter2D::Run::Overlaps(const Box& b) const {
    for (const Box& o : boxes)
        if (o.x0 < b.x1 && b.x0 < o.x1 && o.y0 < b.y1 && b.y0 < o.y1) return true;
    return false;
}

void Painter2D::Run::Add(const Box& b) {
    // Neighbours (the glyphs of a line, the parts of an icon) share one box while that adds little
    // empty area; anything else keeps its own, so far-apart shapes do not block each other.
    if (!boxes.empty()) {
        Box& last = boxes.back();
        const Box u{std::min(last.x0, b.x0), std::min(last.y0, b.y0), std::max(last.x1, b.x1),
                    std::max(last.y1, b.y1)};
        // Two 10 x 20 glyphs with a gap of 2 join: 22 * 20 = 440 against 400 * 1.25 + 64 = 564.
        // Two 10 x 10 icons starting 100 apart do not: 1100 against 314.
        if (u.Area() <= (last.Area() + b.Area()) * 1.25f + 64.0f) {
            last = u;
            return;
        }
    }
    boxes.push_back(b);
}

// Needs at least one vertex, as the bounding box starts from the first.
void Painter2D::Emit(Kind kind, GLuint texture, bool opaque, const Vertex* v, size_t n) {
    // Quad passes the current glyph texture whatever the kind; replacing it here keeps it from
    // splitting the runs of plain shapes.
    if (!Textured(kind)) texture = _white;
    if (_recording) {
        Record& record = _records[_current];
        // The start index has to be taken before the vertices are appended.
        record.shapes.push_back({kind, texture, opaque, static_cast<std::uint32_t>(record.vertices.size()),
                                 static_cast<std::uint32_t>(n)});
        record.vertices.insert(record.vertices.end(), v, v + n);
        return;
    }
    float x0 = v[0].x, y0 = v[0].y, x1 = x0, y1 = y0;
    for (size_t i = 1; i < n; ++i) {
        x0 = std::min(x0, v[i].x);
        x1 = std::max(x1, v[i].x);
        y0 = std::min(y0, v[i].y);
        y1 = std::max(y1, v[i].y);
    }
    // Join the latest run of the same kind unless something drawn after it overlaps this shape:
    // the picture stays the same and the frame needs a handful of draws instead of one per change.
    const Box box{x0, y0, x1, y1};
    Run* target = nullptr;
    // Limits the search to the latest kRunLookBack runs; the comparison keeps the unsigned
    // subtraction from wrapping while there are fewer.
    const size_t deepest = _runCount > kRunLookBack ? _runCount - kRunLookBack : 0;
    for (size_t i = _runCount; i-- > deepest;) {
        Run& run = _runs[i];
        // Tested before the overlap, because vertices within a run are drawn in order: a shape may
        // cover earlier ones of its own run.
        if (run.kind == kind && run.texture == texture && run.opaque == opaque) {
            target = &run;
            break;
        }
        // Joining a run further back would put this shape beneath the one it overlaps. After a
        // flat run and a glyph run, a new flat shape joins the first if it is clear of the text,
        // and otherwise starts a third.
        if (run.Overlaps(box)) break;
    }
    if (!target) {
        // Old Run objects are reused to keep their vectors' memory. Only the first _runCount are
        // live, so whatever a reused one still holds must be cleared.
        if (_runCount == _runs.size()) _runs.emplace_back();
        target = &_runs[_runCount++];
        target->kind = kind;
        target->texture = texture;
        target->opaque = opaque;
        target->vertices.clear();
        target->boxes.clear();
    }
    target->Add(box);
    target->vertices.insert(target->vertices.end(), v, v + n);
}

void Painter2D::Flush() {
    if (_runCount == 0) return;
    _vertices.clear();
    for (size_t i = 0; i < _runCount; ++i) {
        // Runs share one buffer, and `first` is where each one's vertices begin in it.
        _runs[i].first = _vertices.size();
        _vertices.insert(_vertices.end(), _runs[i].vertices.begin(), _runs[i].vertices.end());
    }
    // Other drawing may have changed the GL state since the last flush, so it is set afresh here.
    glViewport(0, 0, _width, _height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    // Capacity is counted in vertices and at least doubles when exceeded, so storage is seldom
    // reallocated. The upload below must fit in it, as glBufferSubData cannot enlarge a buffer.
    if (_vertices.size() > _vboCapacity) {
        _vboCapacity = std::max(_vertices.size(), _vboCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vboCapacity * sizeof(Vertex)), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)),
                    _vertices.data());
    // Values no run can have, so the first one sets its program and blending; `premultiplied`
    // starts false to match the blend function set above.
    int program = -1, blend = -1;
    bool usable = false, premultiplied = false;
    GLuint texture = 0;
    for (size_t i = 0; i < _runCount; ++i) {
        const Run& run = _runs[i];
        // The viewport uniform belongs to each program, so it is set again whenever the program
        // changes.
        if (run.kind != program) {
            program = run.kind;
            usable = _programs[program].Use();
            if (usable)
                glUniform2f(_programs[program].Uniform("uViewport"), static_cast<float>(_width),
                            static_cast<float>(_height));
        }
        // Leaves out the runs of a program that could not be used and goes on with the rest.
        if (!usable) continue;
        if ((run.kind == kLayer) != premultiplied) {
            premultiplied = run.kind == kLayer;
            if (premultiplied)
                BlendPremultiplied();
            else
                BlendStraight();
        }
        // Opaque runs are drawn without blending, which spares reading back the pixels beneath.
        if (static_cast<int>(!run.opaque) != blend) {
            blend = run.opaque ? 0 : 1;
            if (blend)
                glEnable(GL_BLEND);
            else
                glDisable(GL_BLEND);
        }
        if (run.texture != texture) {
            texture = run.texture;
            glBindTexture(GL_TEXTURE_2D, texture);
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.vertices.size()));
        ++_drawCalls;
    }
    glBindVertexArray(0);
    // Leaves blending on with the straight function, and no runs pending, so more shapes can be
    // added and flushed in the same frame.
    glEnable(GL_BLEND);
    if (premultiplied) BlendStraight();
    _runCount = 0;
}

// [SECTION] Recordings and layers -----------------------------------------------------------------

void Painter2D::StartRecording() {
    // Recordings of a frame share one record, and each is a range of its shapes starting here.
    _recordStart = _records[_current].shapes.size();
    _recording = true;
}

// The result is a start and a count, not a copy. It can be read in this frame and, as `before`, in
// the next; the Begin after that empties the record it refers to.
Painter2D::Recording Painter2D::StopRecording() {
    _recording = false;
    // SameShapes compares vertices byte by byte, which calls for a plain data type.
    static_assert(std::is_trivially_copyable_v<Vertex>);
    return {_recordStart, _records[_current].shapes.size() - _recordStart};
}

bool Painter2D::SameShapes(const Record& a, Recording ra, const Record& b, Recording rb) {
    if (ra.count != rb.count) return false;
    for (size_t i = 0; i < ra.count; ++i) {
        const Recorded& x = a.shapes[ra.first + i];
        const Recorded& y = b.shapes[rb.first + i];
        // Where a shape's vertices start is left out, as it depends on what was recorded before
        // it. Positions are part of the vertices, so a shape that has moved counts as different.
        if (x.kind != y.kind || x.texture != y.texture || x.opaque != y.opaque ||
            x.vertexCount != y.vertexCount ||
            std::memcmp(&a.vertices[x.firstVertex], &b.vertices[y.firstVertex],
                        x.vertexCount * sizeof(Vertex)) != 0)
            return false;
    }
    return true;
}

// `now` is read from this frame's record and `before` from the last one's; swapping them would
// look up the wrong shapes.
bool Painter2D::SameAsLastFrame(Recording now, Recording before) const {
    return SameShapes(_records[_current], now, _records[_current ^ 1], before);
}

// An empty recording gives an empty box at the origin. Otherwise the first vertex sets the box, so
// that the initial zeros do not stretch it to the corner.
Rect Painter2D::Bounds(Recording r) const {
    const Record& record = _records[_current];
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool any = false;
    for (size_t i = r.first; i < r.first + r.count; ++i) {
        const Recorded& shape = record.shapes[i];
        for (std::uint32_t k = 0; k < shape.vertexCount; ++k) {
            const Vertex& v = record.vertices[shape.firstVertex + k];
            x0 = any ? std::min(x0, v.x) : v.x;
            y0 = any ? std::min(y0, v.y) : v.y;
            x1 = any ? std::max(x1, v.x) : v.x;
            y1 = any ? std::max(y1, v.y) : v.y;
            any = true;
        }
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

void Painter2D::Replay(Recording r) {
    // The record is read while Emit() adds to the runs, never to the record.
    const Record& record = _records[_current];
    for (size_t i = r.first; i < r.first + r.count; ++i) {
        const Recorded& shape = record.shapes[i];
        Emit(shape.kind, shape.texture, shape.opaque, &record.vertices[shape.firstVertex], shape.vertexCount);
    }
}

// Matches the layer's whole content, positions included; a group that has moved therefore needs a
// new layer.
Painter2D::Layer* Painter2D::FindLayer(Recording r) {
    for (Layer& layer : _layers)
        if (SameShapes(layer.content, {0, layer.content.shapes.size()}, _records[_current], r)) return &layer;
    return nullptr;
}

// Draws at once into the layer's own texture, while the frame's runs stay pending for Flush.
// Returns null when nothing lies inside the frame or the framebuffer is not usable; DrawLayer then
// replays the shapes.
Painter2D::Layer* Painter2D::BuildLayer(Recording r) {
    const Rect bounds = Bounds(r);
    // The shaders take their derivatives (anti-aliased edges) over 2 x 2 blocks of pixels, which
    // start at even columns and, as the window's rows are counted from its top, at rows of the
    // window's height's parity: the layer's corner keeps the frame's blocks. It may lie a pixel
    // outside the frame.
    auto align = [](float v, int parity) {
        const int p = std::max(static_cast<int>(std::floor(v)), -1);
        // Steps down to the wanted parity: 13.4 becomes 12 for parity 0 and 13 for parity 1.
        // Adding 2 handles negative values, as -1 % 2 is -1 in C++.
        return p - ((p - parity) % 2 + 2) % 2;
    };
    const int x0 = align(bounds.xMin(), 0);
    const int y0 = align(bounds.yMin(), _height % 2);
    const int x1 = std::min(_width, static_cast<int>(std::ceil(bounds.xMax())));
    const int y1 = std::min(_height, static_cast<int>(std::ceil(bounds.yMax())));
    // Returning here, before any GL object exists, leaves nothing to clean up.
    if (x1 <= x0 || y1 <= y0) return nullptr;
    Layer layer;
    layer.x = x0;
    layer.y = y0;
    layer.width = x1 - x0;
    layer.height = y1 - y0;
    glGenTextures(1, &layer.texture);
    glBindTexture(GL_TEXTURE_2D, layer.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, layer.width, layer.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    // A texel lands on exactly one pixel, so no filtering is wanted; the default minifying filter
    // would also demand mipmaps this texture does not have.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    GLint previous = 0;
    // The caller may be drawing into a framebuffer of its own, so the binding is put back on
    // success and on failure.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &layer.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, layer.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, layer.texture, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        glDeleteFramebuffers(1, &layer.framebuffer);
        glDeleteTextures(1, &layer.texture);
        return nullptr;
    }

    // The shapes in their order, moved to the layer's corner by whole pixels: the same pixels as in
    // the frame. The content keeps them where the frame has them, to be compared with later frames.
    const Record& record = _records[_current];
    Record& content = layer.content;
    _layerVertices.clear();
    for (size_t i = r.first; i < r.first + r.count; ++i) {
        Recorded shape = record.shapes[i];
        const Vertex* v = &record.vertices[shape.firstVertex];
        // Both vertex lists receive the same number of entries, so the start index set below is
        // valid for the kept and the moved ones alike.
        content.vertices.insert(content.vertices.end(), v, v + shape.vertexCount);
        for (std::uint32_t k = 0; k < shape.vertexCount; ++k) {
            Vertex moved = v[k];
            moved.x -= static_cast<float>(x0);
            moved.y -= static_cast<float>(y0);
            _layerVertices.push_back(moved);
        }
        shape.firstVertex = static_cast<std::uint32_t>(_layerVertices.size() - shape.vertexCount);
        content.shapes.push_back(shape);
    }
    glViewport(0, 0, layer.width, layer.height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // Starts fully transparent, so pixels the shapes leave untouched let the frame show through.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    BlendStraight();
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_layerVao);
    glBindBuffer(GL_ARRAY_BUFFER, _layerVbo);
    const size_t bytes = _layerVertices.size() * sizeof(Vertex);
    // This capacity is in bytes, unlike _vboCapacity.
    if (bytes > _layerVboCapacity) {
        _layerVboCapacity = std::max(bytes, _layerVboCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_layerVboCapacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _layerVertices.data());
    // Consecutive shapes of one kind go in one draw; nothing is reordered.
    for (size_t i = 0; i < content.shapes.size();) {
        const Recorded& s = content.shapes[i];
        size_t end = i + 1;
        std::uint32_t count = s.vertexCount;
        // Neighbouring shapes lie next to each other in the buffer, so one start and a summed
        // count cover them.
        while (end < content.shapes.size() && content.shapes[end].kind == s.kind &&
               content.shapes[end].texture == s.texture && content.shapes[end].opaque == s.opaque)
            count += content.shapes[end++].vertexCount;
        if (_programs[s.kind].Use()) {
            glUniform2f(_programs[s.kind].Uniform("uViewport"), static_cast<float>(layer.width),
                        static_cast<float>(layer.height));
            if (s.opaque)
                glDisable(GL_BLEND);
            else
                glEnable(GL_BLEND);
            glBindTexture(GL_TEXTURE_2D, s.texture);
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(s.firstVertex), static_cast<GLsizei>(count));
            ++_drawCalls;
        }
        i = end;
    }
    glBindVertexArray(0);
    glEnable(GL_BLEND);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    // Back to the frame's size after drawing at the layer's.
    glViewport(0, 0, _width, _height);
    ++_layersBuilt;
    _layers.push_back(std::move(layer));
    return &_layers.back();
}

bool Painter2D::WorthALayer(Recording r) const {
    // A layer's quad blends every pixel of its rectangle once; drawn as they are, the shapes cost
    // about their own areas (an opaque one, drawn without blending, half that). Only stacks pay.
    const Record& record = _records[_current];
    float area = 0;
    for (size_t i = r.first; i < r.first + r.count; ++i) {
        const Recorded& shape = record.shapes[i];
        const Rect b = Bounds({i, 1});
        // An opaque and a translucent plate of 100 x 100 on top of each other count 5000 + 10000 =
        // 15000, just the 1.5 times 10000 that makes a layer worthwhile.
        area += b.width * b.height * (shape.opaque ? 0.5f : 1.0f);
    }
    const Rect all = Bounds(r);
    return area >= all.width * all.height * 1.5f;
}

void Painter2D::DrawLayer(Recording r) {
    // The cheap tests come first; a single shape is not layered, since the quad would replace just
    // one draw by another.
    const bool layered = _layersEnabled && r.count > 1 && WorthALayer(r);
    Layer* layer = layered ? FindLayer(r) : nullptr;
    if (!layer && layered) layer = BuildLayer(r);
    if (!layer) {
        Replay(r);
        return;
    }
    // Marks the layer as wanted in this frame, which keeps it through the next Begin.
    layer->lastUsed = _frame;
    ++_layersDrawn;
    const Rect q(static_cast<float>(layer->x), static_cast<float>(layer->y), static_cast<float>(layer->width),
                 static_cast<float>(layer->height));
    const Vertex a{q.xMin(), q.yMin(), 0, 0, 0xffffffffu, 0, 0, 0, 0};
    const Vertex b{q.xMax(), q.yMin(), 1, 0, 0xffffffffu, 0, 0, 0, 0};
    const Vertex d{q.xMax(), q.yMax(), 1, 1, 0xffffffffu, 0, 0, 0, 0};
    const Vertex e{q.xMin(), q.yMax(), 0, 1, 0xffffffffu, 0, 0, 0, 0};
    const Vertex v[6] = {a, b, d, a, d, e};
    // Passed as not opaque because a layer may have transparent pixels. Going through Emit keeps
    // it in order with the shapes around it.
    Emit(kLayer, layer->texture, false, v, 6);
}

void Painter2D::DropUnusedLayers() {
    // A layer not asked for in the last frame shows something that has changed since.
    std::erase_if(_layers, [this](Layer& layer) {
        // A layer used in frame 7 survives the start of frame 8 (7 >= 7) and is dropped at the
        // start of frame 9 (7 < 8).
        if (layer.lastUsed >= _frame - 1) return false;
        glDeleteFramebuffers(1, &layer.framebuffer);
        glDeleteTextures(1, &layer.texture);
        return true;
    });
}

// Clamps and rounds each channel to a byte, red lowest and alpha highest: (1, 0.5, 0, 1) becomes
// 0xFF0080FF, as 127.5 rounds to 128.
std::uint32_t Painter2D::Pack(const Color& c) {
    auto to8 = [](float v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return to8(c.r) | (to8(c.g) << 8) | (to8(c.b) << 16) | (to8(c.a) << 24);
}

void Painter2D::Quad(const Rect& r, float u0, float v0, float u1, float v1, const Color& c, float hx,
                     float hy, float radius, float stroke, Kind kind) {
    // Such an alpha packs to at most 1 of 255, so the quad is not worth drawing.
    if (c.a <= 0.002f) return;
    const std::uint32_t col = Pack(c);
    const Vertex a{r.xMin(), r.yMin(), u0, v0, col, hx, hy, radius, stroke};
    const Vertex b{r.xMax(), r.yMin(), u1, v0, col, hx, hy, radius, stroke};
    const Vertex d{r.xMax(), r.yMax(), u1, v1, col, hx, hy, radius, stroke};
    const Vertex e{r.xMin(), r.yMax(), u0, v1, col, hx, hy, radius, stroke};
    const Vertex v[6] = {a, b, d, a, d, e};
    // Only flat quads can count as opaque, as the other kinds work out their alpha per pixel.
    Emit(kind, _glyphTexture, kind == kFlat && (col >> 24) == 255, v, 6);
}

void Painter2D::RoundedRect(const Rect& r, const Color& c, float radius, float stroke, const Rect* clip) {
    if (r.width <= 0 || r.height <= 0) return;
    const float hx = r.width * 0.5f, hy = r.height * 0.5f;
    // A radius beyond half the shorter side is cut back: a 40 x 20 box asked for 15 gets 10 and
    // becomes a pill.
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
    if (stroke <= 0.0f && !clip) {
        Banded(q, r, c, radius, 1.5f, 0.0f, kRounded);
        return;
    }
    // The texture coordinates are pixel offsets from the centre of `r`, not of the clipped quad,
    // so a clip cuts the shape without bending its outline. A stroke lies inside that outline.
    Quad(q, q.xMin() - r.center().x, q.yMin() - r.center().y, q.xMax() - r.center().x,
         q.yMax() - r.center().y, c, hx, hy, radius, stroke, kRounded);
}

void Painter2D::Banded(const Rect& outer, const Rect& r, const Color& c, float radius, float margin,
                       float stroke, Kind kind, bool hollow) {
    const float hx = r.width * 0.5f, hy = r.height * 0.5f;
    const Vector2 o = r.center();
    // Inside this inset every pixel is fully covered: a corner's inner point lies `margin` within its arc.
    const float inset = radius > margin ? radius - (radius - margin) * 0.70710678f : margin;
    // With radius 24 and margin 1.5 the inset is 24 - 22.5 * 0.7071 = 8.1, which puts the inner
    // corner on the 45 degree line of the arc, 1.5 inside it.
    const Rect inner = Rect::MinMax(r.xMin() + inset, r.yMin() + inset, r.xMax() - inset, r.yMax() - inset);
    // Pieces measure from the same centre, so the outline runs on without a seam from one to the
    // next. Empty ones are left out.
    auto piece = [&](float x0, float y0, float x1, float y1) {
        if (x1 <= x0 || y1 <= y0) return;
        Quad(Rect::MinMax(x0, y0, x1, y1), x0 - o.x, y0 - o.y, x1 - o.x, y1 - o.y, c, hx, hy, radius, stroke,
             kind);
    };
    // Small shapes are cheaper as one quad than as five.
    if (inner.width < 24.0f || inner.height < 24.0f) {
        piece(outer.xMin(), outer.yMin(), outer.xMax(), outer.yMax());
        return;
    }
    // The distance function only where the edge is; the inside is a flat fill.
    piece(outer.xMin(), outer.yMin(), outer.xMax(), inner.yMin());
    piece(outer.xMin(), inner.yMax(), outer.xMax(), outer.yMax());
    // The side pieces stop where the bottom and top ones begin; an overlap would blend a
    // translucent colour twice.
    piece(outer.xMin(), inner.yMin(), inner.xMin(), inner.yMax());
    piece(inner.xMax(), inner.yMin(), outer.xMax(), inner.yMax());
    // The flat middle can skip blending when the colour is opaque. A hollow shape leaves it out
    // because something else covers it or it should stay empty.
    if (!hollow) Quad(inner, 0, 0, 0, 0, c, 0, 0, 0, 0, kFlat);
}

// The corners are rotated, but the texture coordinates stay in the rectangle's own axes, so the
// shader measures its distance as if it were upright. The extra pixel on each side leaves room for
// the smooth edge.
void Painter2D::RotatedRect(Vector2 centre, Vector2 half, float radians, const Color& c, float radius) {
    if (c.a <= 0.002f) return;
    const float cs = std::cos(radians), sn = std::sin(radians);
    const float ex = half.x + 1, ey = half.y + 1;
    const std::uint32_t col = Pack(c);
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    auto corner = [&](float lx, float ly) {
        return Vertex{centre.x + lx * cs - ly * sn,
                      centre.y + lx * sn + ly * cs,
                      lx,
                      ly,
                      col,
                      half.x,
                      half.y,
                      radius,
                      0};
    };
    Vertex a = corner(-ex, -ey), b = corner(ex, -ey), d = corner(ex, ey), e = corner(-ex, ey);
    const Vertex v[6] = {a, b, d, a, d, e};
    Emit(kRounded, _white, false, v, 6);
}

void Painter2D::Line(Vector2 a, Vector2 b, float width, const Color& c) {
    Vector2 d{b.x - a.x, b.y - a.y};
    float length = std::sqrt(d.x * d.x + d.y * d.y);
    float w = width * 0.5f;
    // Half the width is added at both ends for round caps: from (0, 0) to (10, 0) with width 4 the
    // half size is 7 x 2, covering x from -2 to 12. When both ends coincide, a dot remains.
    RotatedRect({(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f}, {length * 0.5f + w, w}, std::atan2(d.y, d.x), c, w);
}

// A square whose corner radius is half its side. `radius` is the outer edge, with a stroke growing
// inwards.
void Painter2D::Circle(Vector2 centre, float radius, const Color& c, float stroke) {
    RoundedRect(Rect(centre.x - radius, centre.y - radius, radius * 2, radius * 2), c, radius, stroke);
}

void Painter2D::SoftRect(const Rect& r, const Color& c, float radius, float blur, bool hollow) {
    radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
    Rect q = Rect::MinMax(r.xMin() - blur, r.yMin() - blur, r.xMax() + blur, r.yMax() + blur);
    // The shader fades from `blur` inside the edge to `blur` outside it, reaching half strength at
    // the edge; smoothstep needs these two limits to differ.
    blur = std::max(blur, 0.5f);
    Banded(q, r, c, radius, blur + 0.5f, blur, kSoft, hollow);
}

// Texture coordinates run from -1 to 1, so their length is the distance as a fraction of the
// radius. Strength falls with the square: a quarter is left halfway out, nothing at the rim or in
// the corners.
void Painter2D::Glow(Vector2 centre, float radius, const Color& c) {
    Quad(Rect(centre.x - radius, centre.y - radius, radius * 2, radius * 2), -1, -1, 1, 1, c, 0, 0, 0, 0,
         kGlow);
}

// The corners may be given in either direction, as Flush and BuildLayer turn face culling off.
void Painter2D::Triangle(Vector2 a, Vector2 b, Vector2 c, const Color& colour) {
    if (colour.a <= 0.002f) return;
    const std::uint32_t col = Pack(colour);
    const Vertex v[3] = {{a.x, a.y, 0, 0, col, 0, 0, 0, 0},
                         {b.x, b.y, 0, 0, col, 0, 0, 0, 0},
                         {c.x, c.y, 0, 0, col, 0, 0, 0, 0}};
    Emit(kFlat, _white, (col >> 24) == 255, v, 3);
}

// A fan from the first point, so the outline should be convex. Fewer than three points draw
// nothing.
void Painter2D::Polygon(const Vector2* p, int count, const Color& c) {
    for (int i = 1; i + 1 < count; ++i)
        Triangle(p[0], p[i], p[i + 1], c);
}

void Painter2D::Gradient(const Rect& r, const Color& top, const Color& bottom) {
    const std::uint32_t t = Pack(top), b = Pack(bottom);
    if (((t | b) >> 24) == 0) return;
    // y grows upwards, so yMin carries the bottom colour.
    const Vertex v0{r.xMin(), r.yMin(), 0, 0, b, 0, 0, 0, 0};
    const Vertex v1{r.xMax(), r.yMin(), 0, 0, b, 0, 0, 0, 0};
    const Vertex v2{r.xMax(), r.yMax(), 0, 0, t, 0, 0, 0, 0};
    const Vertex v3{r.xMin(), r.yMax(), 0, 0, t, 0, 0, 0, 0};
    const Vertex v[6] = {v0, v1, v2, v0, v2, v3};
    // Both ends must be opaque, as the alpha is blended from one to the other in between.
    Emit(kFlat, _white, (t >> 24) == 255 && (b >> 24) == 255, v, 6);
}

// The common path of the three text calls. `shape` supplies the four extra shader values for each
// glyph, and `quads` chooses which glyph quads the atlas lays out. Missing fonts, empty text,
// sizes below one pixel and invisible colours draw nothing.
template <typename Shape>
void Painter2D::Glyphs(FontFace face, float px, std::string_view utf8, float x, float baseline,
                       const Color& c, TextAlign align, Kind kind, FontAtlas::Quads quads, Shape shape) {
    if (!_font || !_font->loaded() || utf8.empty() || px < 1.0f || c.a <= 0.002f) return;
    if (align != TextAlign::Left) {
        float w = _font->Measure(face, px, utf8);
        x -= align == TextAlign::Center ? w * 0.5f : w;
    }
    // Whole pixels on the baseline keep small text sharp.
    x = std::round(x);
    baseline = std::round(baseline);
    _glyphs.clear();
    // Glyphs are collected first because the texture is known only once Layout returns, and Quad
    // needs it for the first of them.
    _glyphTexture = _font->Layout(
        face, px, utf8, [&](const GlyphQuad& q) { _glyphs.push_back(q); }, quads);
    for (const GlyphQuad& q : _glyphs) {
        const std::array<float, 4> s = shape(q);
        Quad(Rect::MinMax(x + q.x0, baseline + q.y0, x + q.x1, baseline + q.y1), q.u0, q.v0, q.u1, q.v1, c,
             s[0], s[1], s[2], s[3], kind);
    }
}

void Painter2D::Text(FontFace face, float px, std::string_view utf8, float x, float baseline, const Color& c,
                     TextAlign align) {
    Glyphs(face, px, utf8, x, baseline, c, align, kGlyph, FontAtlas::Quads::Tight,
           [](const GlyphQuad&) { return std::array<float, 4>{}; });
}

void Painter2D::ShadowedText(FontFace face, float px, std::string_view utf8, float x, float baseline,
                             const Color& c, float drop, float shadowAlpha, TextAlign align) {
    // At least one whole pixel, so that the shadow shows and its samples fall as squarely on
    // texels as the glyph's own.
    drop = std::max(1.0f, std::round(drop));
    Glyphs(face, px, utf8, x, baseline, c, align, kShadowedGlyph, FontAtlas::Quads::Grown,
           [&](const GlyphQuad& q) {
               // The shadow under a pixel is the glyph `drop` pixels above it.
               const float vPerPixel = (q.v1 - q.v0) / (q.y1 - q.y0);
               // Converts pixels to texture units from the quad itself: 20 pixels spanning 0.04
               // give 0.002 per pixel, so a drop of 2 shifts by 0.004.
               return std::array<float, 4>{0.0f, drop * vPerPixel, shadowAlpha, 0.0f};
           });
}

void Painter2D::OutlinedText(FontFace face, float px, std::string_view utf8, float x, float baseline,
                             const Color& c, const Color& outline, TextAlign align) {
    Glyphs(face, px, utf8, x, baseline, c, align, kOutlinedGlyph, FontAtlas::Quads::Outlined,
           [&](const GlyphQuad&) {
               // The shape slot carries the ring's colour, which lets the shader lay text and
               // outline down in a single pass.
               return std::array<float, 4>{outline.r, outline.g, outline.b, outline.a};
           });
}

} // namespace orbit::window
