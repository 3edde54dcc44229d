#pragma once
// GPU meshes of the engine's primitive shapes, sized as editors make them: sphere of diameter 1,
// cube of side 1, cylinder and capsule of height 2 and diameter 1 along y, torus of radius 0.5 and
// tube radius 0.1 lying in the xz plane (axis y), plane 10 x 10 in xz facing +y, quad 1 x 1 in xy
// facing -z (towards a camera that looks down +z).
//
// Round shapes come in levels of detail: a level is used while its facets stray at most half a pixel
// from the true outline, so a ball drawn 40 px wide costs a few hundred triangles, not the thousand a
// full-screen one needs.
#include <array>
#include <vector>

#include "app/window/Gl.h"
#include "engine/effects/MeshRenderer.h"

namespace orbit::window {

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
};

class MeshLibrary {
public:
    MeshLibrary() = default;
    ~MeshLibrary();
    MeshLibrary(const MeshLibrary&) = delete;
    MeshLibrary& operator=(const MeshLibrary&) = delete;

    void Init();
    // The coarsest level of `shape` that still looks round at `pixelsPerUnit` (screen pixels per unit
    // of the mesh's own size, the object's scale included); the finest beyond every level's reach.
    const GpuMesh& Get(PrimitiveShape shape, float pixelsPerUnit) const;
    // The finest level, as drawn up close.
    const GpuMesh& Get(PrimitiveShape shape) const { return Levels(shape).back().mesh; }

private:
    struct Level {
        GpuMesh mesh;
        float upToPixelsPerUnit; // the largest scale at which its outline is still within tolerance
    };
    const std::vector<Level>& Levels(PrimitiveShape shape) const {
        return _levels[static_cast<size_t>(shape)];
    }
    std::array<std::vector<Level>, 7> _levels{};
};

} // namespace orbit::window
