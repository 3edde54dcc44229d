/*
 * Builds the primitive shapes as triangle meshes in memory, uploads them to OpenGL and picks a
 * level of detail for a given screen scale. Init runs the generators, which write vertices through
 * MeshData::Add and faces through Tri, and hands each result to Upload. The levels of a shape are
 * stored from coarse to fine with rising limits, and Get relies on that order. Init needs a
 * current OpenGL context and must run before Get, and the destructor needs that context to be
 * current still.
 */
#include "app/window/MeshLibrary.h"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace orbit::window {

namespace {

constexpr float kPi = 3.14159265358979f;
// How far, in pixels, a facet's chord may fall inside the round outline it stands for.
constexpr float kOutlineTolerance = 0.5f;

// Pixels per unit up to which a circle of `radius` (mesh units) cut into `sides` chords stays within
// the tolerance.
float RoundUpTo(float radius, int sides) {
    // The middle of a chord lies radius * (1 - cos(pi / sides)) inside its arc, so the tolerance
    // divided by that gap is the largest scale allowed. For radius 0.5 and 12 sides the gap is
    // about 0.017 units, which gives about 29 pixels per unit.
    return kOutlineTolerance / (radius * (1.0f - std::cos(kPi / static_cast<float>(sides))));
}

// A mesh under construction. Indices are 16-bit, so one mesh can address at most 65536 vertices;
// the finest capsule built here has 34 rows of 49, or 1666.
struct MeshData {
    std::vector<float> vertices; // position xyz, normal xyz
    std::vector<unsigned short> indices;

    unsigned short Add(float x, float y, float z, float nx, float ny, float nz) {
        vertices.insert(vertices.end(), {x, y, z, nx, ny, nz});
        // Six floats make one vertex, so the count after the insert, less one, is the index of the
        // vertex just added.
        return static_cast<unsigned short>(vertices.size() / 6 - 1);
    }
    // Every triangle is wound so that (b - a) x (c - a) points along its vertices' normals: one rule
    // for all shapes, whatever order the generators produce, so back-face culling holds for all.
    void Tri(unsigned short a, unsigned short b, unsigned short c) {
        auto p = [&](unsigned short i, int k) {
            return vertices[static_cast<size_t>(i) * 6 + static_cast<size_t>(k)];
        };
        float e1[3], e2[3], n[3];
        for (int k = 0; k < 3; ++k) {
            e1[k] = p(b, k) - p(a, k);
            e2[k] = p(c, k) - p(a, k);
            n[k] = p(a, k + 3) + p(b, k + 3) + p(c, k + 3);
        }
        // The cross product of the two edges is compared with the sum of the three normals. Just
        // the sign matters, so neither needs normalising. A triangle of no area, as at a sphere's
        // pole, keeps the order it came in.
        float cx = e1[1] * e2[2] - e1[2] * e2[1], cy = e1[2] * e2[0] - e1[0] * e2[2],
              cz = e1[0] * e2[1] - e1[1] * e2[0];
        if (cx * n[0] + cy * n[1] + cz * n[2] < 0) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
    // The corners must run around the outline, in either direction, since the quad is split along
    // the diagonal from a to c.
    void QuadIdx(unsigned short a, unsigned short b, unsigned short c, unsigned short d) {
        Tri(a, b, c);
        Tri(a, c, d);
    }
};

// A surface of revolution about y: profile points (radius, y) with their 2D normals.
void Lathe(MeshData& m, const std::vector<std::array<float, 4>>& profile, int segments) {
    // Indices start after the vertices already present, so several surfaces can be added to one
    // mesh, as Cylinder does.
    const auto base = static_cast<unsigned short>(m.vertices.size() / 6);
    const int rows = static_cast<int>(profile.size());
    // Each row gets segments + 1 vertices: the last repeats the position of the first, which
    // closes the ring without wrapping the indices.
    for (int i = 0; i < rows; ++i)
        for (int s = 0; s <= segments; ++s) {
            float a = 2 * kPi * s / segments, c = std::cos(a), sn = std::sin(a);
            const auto& p = profile[static_cast<size_t>(i)];
            m.Add(p[0] * c, p[1], p[0] * sn, p[2] * c, p[3], p[2] * sn);
        }
    for (int i = 0; i + 1 < rows; ++i)
        for (int s = 0; s < segments; ++s) {
            auto at = [&](int r, int k) {
                return static_cast<unsigned short>(base + r * (segments + 1) + k);
            };
            m.QuadIdx(at(i, s), at(i + 1, s), at(i + 1, s + 1), at(i, s + 1));
        }
}

// With a stretch above zero the two halves move apart by that much up and down, and the middle row
// is added twice, once per half, so the faces between the copies form a capsule's straight side.
// Radius 0.5 and stretch 0.5 reach from y = -1 to y = 1. `rings` must be even for the middle row
// to lie on the equator.
MeshData Sphere(float radius, int rings, int segments, float stretch = 0.0f) {
    MeshData m;
    std::vector<std::array<float, 4>> profile;
    for (int i = 0; i <= rings; ++i) {
        float phi = kPi * i / rings; // 0 at the top
        float y = std::cos(phi), r = std::sin(phi);
        float offset = stretch * (i <= rings / 2 ? 1.0f : -1.0f);
        profile.push_back({r * radius, y * radius + offset, r, y});
        if (stretch > 0 && i == rings / 2) profile.push_back({r * radius, y * radius - stretch, r, y});
    }
    Lathe(m, profile, segments);
    return m;
}

// The side and the two caps are separate surfaces, so the rims have two sets of vertices with
// different normals and are shaded as sharp edges.
MeshData Cylinder(int seg) {
    MeshData m;
    Lathe(m, {{0.5f, 1, 1, 0}, {0.5f, -1, 1, 0}}, seg);
    Lathe(m, {{0.0f, 1, 0, 1}, {0.5f, 1, 0, 1}}, seg);
    Lathe(m, {{0.5f, -1, 0, -1}, {0.0f, -1, 0, -1}}, seg);
    return m;
}

MeshData Cube() {
    MeshData m;
    const float n[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const auto& f : n) {
        // Two axes spanning the face.
        const float u[3] = {f[0] != 0 ? 0.0f : 1.0f, 0, f[0] != 0 ? 1.0f : 0.0f};
        // The cross product of the normal and u gives the second axis of the face. Its sign is of
        // no concern, as Tri settles the winding.
        float v[3] = {f[1] * u[2] - f[2] * u[1], f[2] * u[0] - f[0] * u[2], f[0] * u[1] - f[1] * u[0]};
        unsigned short idx[4];
        const float corners[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
        for (int k = 0; k < 4; ++k) {
            float a = corners[k][0] * 0.5f, b = corners[k][1] * 0.5f;
            idx[k] = m.Add(f[0] * 0.5f + u[0] * a + v[0] * b, f[1] * 0.5f + u[1] * a + v[1] * b,
                           f[2] * 0.5f + u[2] * a + v[2] * b, f[0], f[1], f[2]);
        }
        m.QuadIdx(idx[0], idx[1], idx[2], idx[3]);
    }
    return m;
}

MeshData Torus(float major, float minor, int segments, int sides) {
    MeshData m;
    for (int s = 0; s <= segments; ++s) {
        float a = 2 * kPi * s / segments, ca = std::cos(a), sa = std::sin(a);
        for (int k = 0; k <= sides; ++k) {
            float b = 2 * kPi * k / sides, cb = std::cos(b), sb = std::sin(b);
            float r = major + minor * cb;
            m.Add(r * ca, minor * sb, r * sa, cb * ca, sb, cb * sa);
        }
    }
    for (int s = 0; s < segments; ++s)
        for (int k = 0; k < sides; ++k) {
            // Indices count from zero here, so the torus must be the first thing in its mesh.
            auto at = [&](int i, int j) { return static_cast<unsigned short>(i * (sides + 1) + j); };
            m.QuadIdx(at(s, k), at(s, k + 1), at(s + 1, k + 1), at(s + 1, k));
        }
    return m;
}

// `nz` just selects the orientation: zero gives the floor plane, any other value the upright quad.
// `half` is half the side length.
MeshData Plane(float half, float nz) {
    MeshData m;
    if (nz == 0) { // xz plane facing +y
        auto a = m.Add(-half, 0, -half, 0, 1, 0), b = m.Add(-half, 0, half, 0, 1, 0);
        auto c = m.Add(half, 0, half, 0, 1, 0), d = m.Add(half, 0, -half, 0, 1, 0);
        m.QuadIdx(a, b, c, d);
    } else { // xy quad facing -z
        auto a = m.Add(-half, -half, 0, 0, 0, -1), b = m.Add(half, -half, 0, 0, 0, -1);
        auto c = m.Add(half, half, 0, 0, 0, -1), d = m.Add(-half, half, 0, 0, 0, -1);
        m.QuadIdx(a, b, c, d);
    }
    return m;
}

GpuMesh Upload(const MeshData& d) {
    GpuMesh g;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.vertices.size() * sizeof(float)),
                 d.vertices.data(), GL_STATIC_DRAW);
    // The index buffer binding is stored in the vertex array, so it has to be made while that
    // array is bound; drawing then needs the vertex array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.indices.size() * sizeof(unsigned short)),
                 d.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glBindVertexArray(0);
    g.indexCount = static_cast<GLsizei>(d.indices.size());
    return g;
}

} // namespace

MeshLibrary::~MeshLibrary() {
    for (auto& levels : _levels)
        for (auto& [g, upTo] : levels) {
            if (g.vao) glDeleteVertexArrays(1, &g.vao);
            if (g.vbo) glDeleteBuffers(1, &g.vbo);
            if (g.ibo) glDeleteBuffers(1, &g.ibo);
        }
}

void MeshLibrary::Init() {
    auto add = [this](PrimitiveShape shape, const MeshData& data, float upTo) {
        _levels[static_cast<size_t>(shape)].push_back({Upload(data), upTo});
    };
    constexpr float kAlways = std::numeric_limits<float>::infinity();
    // Segments around; rings pole to pole at two thirds of that (even, for the capsule's middle).
    for (int segments : {12, 16, 20, 24, 32, 48}) {
        // The integer division rounds down to an even number: 20 segments give 13, then 12 rings.
        const int rings = segments * 2 / 3 / 2 * 2;
        // The finest level has no upper limit, so a search by scale ends there at the latest.
        const float upTo = segments == 48 ? kAlways : RoundUpTo(0.5f, segments);
        add(PrimitiveShape::Sphere, Sphere(0.5f, rings, segments), upTo);
        add(PrimitiveShape::Capsule, Sphere(0.5f, rings, segments, 0.5f), upTo);
    }
    for (int segments : {8, 12, 16, 24, 32})
        add(PrimitiveShape::Cylinder, Cylinder(segments),
            segments == 32 ? kAlways : RoundUpTo(0.5f, segments));
    // Around the ring (its outer edge) and around the tube.
    for (const auto& [segments, sides] : {std::pair{16, 6}, {24, 8}, {32, 10}, {48, 12}})
        add(PrimitiveShape::Torus, Torus(0.5f, 0.1f, segments, sides),
            segments == 48 ? kAlways : std::min(RoundUpTo(0.6f, segments), RoundUpTo(0.1f, sides)));
    add(PrimitiveShape::Cube, Cube(), kAlways);
    add(PrimitiveShape::Plane, Plane(5.0f, 0), kAlways);
    add(PrimitiveShape::Quad, Plane(0.5f, 1), kAlways);
}

const GpuMesh& MeshLibrary::Get(PrimitiveShape shape, float pixelsPerUnit) const {
    // The first level that reaches far enough is the coarsest that will do. As the last limit is
    // infinite, the return after the loop serves just a scale that is not a number.
    for (const Level& level : Levels(shape))
        if (pixelsPerUnit <= level.upToPixelsPerUnit) return level.mesh;
    return Levels(shape).back().mesh;
}

} // namespace orbit::window
