#pragma once
// Draws the 3D world of a scene as the main camera sees it: the sky gradient, every running
// MeshRenderer lit (lambert, hemisphere ambient, rim, a little specular, emission), glow halos,
// particles (ParticleSystems and ParticleBursts), trails, the Animator triggers as short procedural
// moves, world texts (TextMeshes and FloatingTexts) and the level numbers of the balls, and each
// ring's level as the tint of its look.
//
// Animator clips (by trigger name): "merge..." or "...pop" = a pop (quick overshooting scale),
// "tr<digit>..." = a wheel jiggle (a damped wobble about the object's up axis), anything else = a
// pulse (scale up and back). The move applies to the animator's object and everything below it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/window/Mat4.h"
#include "app/window/MeshLibrary.h"
#include "app/window/Painter2D.h"
#include "app/window/ShaderProgram.h"
#include "engine/Color.h"
#include "engine/Vector3.h"
#include "engine/effects/ParticleBursts.h"
#include "engine/ui/Rect.h"

namespace orbit {
class Scene;
class GameObject;
class Camera;
} // namespace orbit

namespace orbit::window {

class SceneRenderer {
public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool Init();
    // `area`: the game's rectangle in framebuffer pixels. World texts go to `painter` (not flushed).
    void Draw(Scene& scene, const Rect& area, Painter2D& painter);

    int drawnMeshes() const { return _drawnMeshes; }

private:
    struct MeshItem {
        const GpuMesh* mesh;
        Mat4 model;
        Color color;
        Color emission;
        float depth;
        int group; // draw order of its mesh among the opaque ones
    };
    // What the lit program reads per instance (attributes 2 ... 7).
    struct Instance {
        std::array<float, 16> model;
        float color[4];
        float emission[3];
    };
    struct EffectVertex {
        float x, y, z;
        float r, g, b, a;
        float u, v;
    };
    void Collect(GameObject& object, const Mat4* animation, Camera& camera);
    // The texts and effects that are records, not objects.
    void CollectRecords(Scene& scene, Camera& camera);
    // One particle effect as it plays `now`, from `origin`, `scale` times its size; `seed` picks its
    // particles.
    void AddParticles(const ParticleBursts::Look& look, const ParticleBursts::Playback& now,
                      const Vector3& origin, float scale, std::uint32_t seed);
    // A world text at `world`, `worldHeight` tall, drawn over the picture.
    void AddText(const Vector3& world, float worldHeight, const Color& color, const std::string& text,
                 Camera& camera);
    void Billboard(std::vector<EffectVertex>& out, const Vector3& centre, float halfSize, const Color& c);
    // The same as an octagon, for large soft sprites (glows), where pixels cost more than corners.
    void RoundBillboard(std::vector<EffectVertex>& out, const Vector3& centre, float halfSize,
                        const Color& c);
    // What the lit programs read per instance of a sphere drawn as one quad (attributes 1 ... 3).
    struct SphereInstance {
        float sphere[4]; // centre, radius
        float color[4];
        float emission[3];
    };
    void InitSpheres();
    // Takes an opaque sphere mesh as a sphere of its own when it looks like one; false otherwise.
    bool AddSphere(const Mat4& model, const Vector3& centre, const Color& color, const Color& emission);
    void DrawSpheres();
    // The light's uniforms, shared by the lit programs.
    void SetLighting(ShaderProgram& program) const;
    // The lit meshes, opaque then see-through, under the sky's light.
    void DrawMeshes();
    void DrawEffects(const std::vector<EffectVertex>& vertices, bool additive, ShaderProgram& program);
    // Screen pixels per unit of a mesh's own size for an object `depth` ahead of the camera.
    float PixelsPerUnit(const Mat4& model, PrimitiveShape shape, float depth) const;
    void UploadInstances();
    // One instanced draw per run of neighbours sharing a mesh; `first` is the first item's instance.
    void DrawRuns(const std::vector<MeshItem>& items, size_t first);

    MeshLibrary _meshes;
    ShaderProgram _lit;
    ShaderProgram _sphere;
    GLuint _sphereVao = 0, _sphereCornerVbo = 0, _sphereVbo = 0;
    size_t _sphereCapacity = 0;
    std::vector<SphereInstance> _spheres;
    Color _skyTop, _skyBottom;
    ShaderProgram _effect; // soft sprites: glows and particles
    ShaderProgram _ribbon; // trails
    GLuint _effectVao = 0, _effectVbo = 0;
    GLuint _instanceVbo = 0;
    size_t _instanceCapacity = 0;
    std::vector<MeshItem> _opaque, _transparent;
    std::vector<const GpuMesh*> _groups;
    std::vector<Instance> _instances;
    std::vector<EffectVertex> _particles, _ribbons, _glows;
    struct WorldText {
        Vector3 screen; // pixels in the game area, depth in z
        float worldHeight;
        Color color;
        std::string text;
        bool bold;
    };
    std::vector<WorldText> _texts;
    Vector3 _cameraRight, _cameraUp, _cameraPosition, _cameraForward;
    float _focal = 1; // pixels per unit of height at unit depth
    Mat4 _viewProjection;
    int _drawnMeshes = 0;
    int _ringLevel = 0; // level of the ring whose subtree is being collected, 0 outside rings
};

} // namespace orbit::window
