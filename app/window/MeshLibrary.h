#pragma once
// GPU meshes of the engine's primitive shapes, sized as editors make them: sphere of diameter 1,
// cube of side 1, cylinder and capsule of height 2 and diameter 1 along y, torus of radius 0.5 and
// tube radius 0.1 lying in the xz plane (axis y), plane 10 x 10 in xz facing +y, quad 1 x 1 in xy
// facing -z (towards a camera that looks down +z).
#include <array>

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
    const GpuMesh& Get(PrimitiveShape shape) const { return _meshes[static_cast<size_t>(shape)]; }

private:
    std::array<GpuMesh, 7> _meshes{};
};

} // namespace orbit::window
