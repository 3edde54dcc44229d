/*
 * Draws one frame of a 3D scene into a rectangle of the framebuffer, over a sky gradient and under
 * the texts that belong to world objects. Draw() stores the camera's axes, position, focal length
 * and view-projection in members, then walks the object tree and the scene's effect records, which
 * fill per-frame lists of spheres, meshes, glows, ribbons, particles and texts. The lists are
 * drawn in that order, so solid things lay down depth before the blended ones test against it.
 * Init() has to run first, with a GL context current, because it creates the programs and buffers.
 * Particles keep no state between frames: their places are worked out anew from a seed and a time.
 */
#include "app/window/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/effects/Animator.h"
#include "engine/effects/FloatingTexts.h"
#include "engine/effects/MeshRenderer.h"
#include "engine/effects/ParticleBursts.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/TextMesh.h"
#include "engine/effects/TrailRenderer.h"
#include "game/balls/BallCircle.h"
#include "game/balls/BallController.h"

namespace orbit::window {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kWorldTextRise = 1.4f;           // world units a pop-up stands above where it was spawned
const Color kSpecialStar = Color::Hex(0xFFD54F); // the special ball's gold, on its dark body

// Ring levels 1 ... 20 run from pale through mint, sky and violet to gold: each step of the income
// upgrade shifts the hue enough to be seen.
Color RingTint(int level) {
    // Five stops make four equal stretches, so the level is mapped to 0 ... 4: the whole part
    // picks the stretch and the fraction blends inside it.
    static const Color kStops[] = {Color::Hex(0xECEFF1), Color::Hex(0x80CBC4), Color::Hex(0x64B5F6),
                                   Color::Hex(0xB388FF), Color::Hex(0xFFD54F)};
    // Level 1 gives 0 and level 20 gives 4; levels outside are held at the ends. Level 10 gives 9
    // / 19 * 4 = 1.89, which is 89% of the way from the second stop to the third.
    const float t = std::clamp(static_cast<float>(level - 1) / 19.0f, 0.0f, 1.0f) * 4.0f;
    // At level 20 t is exactly 4, and index 4 would make i + 1 read past the last stop. Held at 3,
    // the fraction becomes 1 and the result is the last stop itself.
    const int i = std::min(static_cast<int>(t), 3);
    return Color::LerpUnclamped(kStops[i], kStops[i + 1], t - static_cast<float>(i));
}

// One instance per drawn object: its model matrix, colour and emission ride along as attributes, so
// a mesh kind is one draw however many objects use it.
const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec3 aEmission;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vWorld;
flat out vec4 vColor;
flat out vec3 vEmission;
void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPos, 1.0);
    vWorld = world.xyz;
    // Normals go through the inverse transpose of the model's 3 x 3 (scales that are not uniform): its
    // cofactors, with the determinant's sign; the fragment shader normalises.
    vec3 a = aModel0.xyz, b = aModel1.xyz, c = aModel2.xyz;
    vec3 bc = cross(b, c);
    vec3 n = bc * aNormal.x + cross(c, a) * aNormal.y + cross(a, b) * aNormal.z;
    vNormal = dot(a, bc) < 0.0 ? -n : n;
    vColor = aColor;
    vEmission = aEmission;
    gl_Position = uViewProjection * world;
}
)";

// What does not change over a frame (the light, the sky's share of ambient and rim) comes in ready
// made, and the powers are products: a software rasteriser runs this for every pixel of every mesh.
const char* kLighting = R"(
uniform vec3 uCameraPosition;
uniform vec3 uToLight;
uniform vec3 uAmbientBottom;
uniform vec3 uAmbientTop;
uniform vec3 uRimColor;
vec3 Lit(vec3 n, vec3 world, vec3 base) {
    vec3 v = normalize(uCameraPosition - world);
    if (dot(n, v) < 0.0) n = -n;
    float diffuse = max(dot(n, uToLight), 0.0);
    vec3 ambient = mix(uAmbientBottom, uAmbientTop, n.y * 0.5 + 0.5);
    float edge = 1.0 - max(dot(n, v), 0.0);
    float rim = edge * edge * edge;
    float s = max(dot(n, normalize(uToLight + v)), 0.0);
    float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4, s32 = s8 * s8 * s8 * s8;
    float specular = s32 * s8; // the 40th power
    return base * (ambient + diffuse * vec3(0.78, 0.76, 0.72)) + specular * 0.28 + rim * uRimColor;
}
)";

// Calls Lit(), which is not declared here: Init() puts kLighting in front of this text. Emission
// is added after the lighting, so it shows at full strength on the dark side too.
const char* kLitFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
flat in vec4 vColor;
flat in vec3 vEmission;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vec4(Lit(normalize(vNormal), vWorld, vColor.rgb) + vEmission, vColor.a);
}
)";

// A ball as one quad facing the camera, covering its silhouette cone: each pixel finds where its ray
// meets the sphere, so the outline is exactly round and no pixel is shaded twice, where a mesh of
// small triangles has the software rasteriser shade most of its pixels several times over.
const char* kSphereVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aSphere; // centre, radius
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec3 aEmission;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uCameraUp;
out vec3 vWorld;
flat out vec4 vSphere;
flat out vec4 vColor;
flat out vec3 vEmission;
void main() {
    vec3 toCentre = aSphere.xyz - uCameraPosition;
    float d = length(toCentre);
    vec3 w = toCentre / d;
    vec3 u = normalize(cross(uCameraUp, w));
    vec3 v = cross(w, u);
    float r = aSphere.w;
    float reach = r * d / sqrt(d * d - r * r) * 1.02; // the cone's cross-section through the centre
    vWorld = aSphere.xyz + (u * aCorner.x + v * aCorner.y) * reach;
    vSphere = aSphere;
    vColor = aColor;
    vEmission = aEmission;
    gl_Position = uViewProjection * vec4(vWorld, 1.0);
}
)";

// Solves the ray's quadratic for the nearer hit, -b - sqrt(h); a negative h means the ray misses,
// and the pixel is dropped. The depth written is that of the hit point, not of the flat quad, so
// balls cut correctly into meshes and each other. The * 0.5 + 0.5 matches GL's default depth range
// of 0 ... 1. uCameraPosition is declared by kLighting, which has to come first.
const char* kSphereFragment = R"(
in vec3 vWorld;
flat in vec4 vSphere;
flat in vec4 vColor;
flat in vec3 vEmission;
uniform mat4 uViewProjection;
layout(location = 0) out vec4 fragColor;
void main() {
    vec3 dir = normalize(vWorld - uCameraPosition);
    vec3 fromCentre = uCameraPosition - vSphere.xyz;
    float b = dot(dir, fromCentre);
    float h = b * b - (dot(fromCentre, fromCentre) - vSphere.w * vSphere.w);
    if (h < 0.0) discard;
    vec3 p = uCameraPosition + dir * (-b - sqrt(h));
    vec4 clip = uViewProjection * vec4(p, 1.0);
    gl_FragDepth = clip.z / clip.w * 0.5 + 0.5;
    fragColor = vec4(Lit((p - vSphere.xyz) / vSphere.w, p, vColor.rgb) + vEmission, vColor.a);
}
)";

// Positions arrive in world space, already turned to the camera on the CPU, so no model matrix is
// needed and one draw can hold the sprites of many effects.
const char* kEffectVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProjection;
out vec4 vColor;
out vec2 vUv;
void main() {
    vColor = aColor;
    vUv = aUv;
    gl_Position = uViewProjection * vec4(aPos, 1.0);
}
)";

// A soft round sprite (uv inside -1 ... 1); built a second time with RIBBON for trails, whose
// alpha falls off across the strip. Two programs, because a software rasteriser pays for both
// sides of a branch on every pixel.
const char* kEffectFragment = R"(
in vec4 vColor;
in vec2 vUv;
layout(location = 0) out vec4 fragColor;
void main() {
#ifdef RIBBON
    float a = 1.0 - abs(vUv.x);
#else
    float r = clamp(1.0 - length(vUv), 0.0, 1.0);
    float a = r * r * (3.0 - 2.0 * r);
#endif
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// Mixes the bits of x without any stored state: equal input gives equal output, which is what
// keeps a particle on the same path from frame to frame.
std::uint32_t Hash(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}
// Takes the low 24 bits because a float holds integers of that size exactly. The result runs from
// 0 to 1 with both ends included.
float Unit(std::uint32_t h) {
    return static_cast<float>(h & 0xffffff) / static_cast<float>(0xffffff);
}

// Magnitudes, so a mirrored (negative) scale still gives a positive size.
float MaxScale(const Vector3& s) {
    return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

// The animator's procedural clip as a matrix about the object's own pivot (in its local space).
Mat4 ClipMatrix(const Animator& animator) {
    // The floor keeps the division below from blowing up for a clip of zero length.
    const float len = std::max(animator.clipLength, 0.05f);
    const float t = std::clamp(animator.clipTime() / len, 0.0f, 1.0f);
    const std::string& name = animator.lastTrigger();
    // The trigger's name picks the motion: a "merge" prefix or "pop" anywhere grows the object.
    // This test comes first, so a name that would also fit the next one ends here.
    if (name.rfind("merge", 0) == 0 || name.find("pop") != std::string::npos) {
        // Overshoot, settle: quick grow, small bounce back.
        float s = 1.0f + 0.45f * std::sin(kPi * std::min(t * 1.6f, 1.0f)) * (1.0f - t) + 0.0f;
        // At t = 0.3125 the sine peaks and s is 1 + 0.45 * 0.6875 = 1.31. From t = 0.625 on the
        // sine's argument stays at pi, so the scale rests at 1 for the remainder of the clip.
        return Mat4::TRS(Vector3::Zero(), Quaternion::Identity(), Vector3(s, s, s));
    }
    // "tr" followed by a digit swings the object about its vertical axis: three full swings over
    // the clip, starting from an amplitude of 14 and dying out linearly. The size test has to
    // precede the look at name[2].
    if (name.size() > 2 && name.rfind("tr", 0) == 0 && name[2] >= '0' && name[2] <= '9') {
        float angle = 14.0f * std::sin(t * 6.0f * kPi) * (1.0f - t);
        return Mat4::TRS(Vector3::Zero(), Quaternion::Euler(0, angle, 0), Vector3::One());
    }
    // Any other trigger gets a single bump, 1.22 times the size at half time. It starts and ends
    // at scale 1, so the object does not jump when the clip begins or runs out.
    float s = 1.0f + 0.22f * std::sin(kPi * t);
    return Mat4::TRS(Vector3::Zero(), Quaternion::Identity(), Vector3(s, s, s));
}

} // namespace

// The GL context the objects were made in must still be current here. Ids that are zero are
// skipped.
SceneRenderer::~SceneRenderer() {
    if (_sphereVbo) glDeleteBuffers(1, &_sphereVbo);
    if (_sphereCornerVbo) glDeleteBuffers(1, &_sphereCornerVbo);
    if (_sphereVao) glDeleteVertexArrays(1, &_sphereVao);
    if (_instanceVbo) glDeleteBuffers(1, &_instanceVbo);
    if (_effectVbo) glDeleteBuffers(1, &_effectVbo);
    if (_effectVao) glDeleteVertexArrays(1, &_effectVao);
}

// Attribute locations and strides set here have to agree with the shader texts above and with the
// vertex structs; a change to one side needs the other changed too.
bool SceneRenderer::Init() {
    _lit.Define("lit", kLitVertex, std::string(kLighting) + kLitFragment);
    // Rays need full precision (GLES fragments default to medium).
    _sphere.Define("sphere", kSphereVertex,
                   std::string("precision highp float;\n") + kLighting + kSphereFragment);
    // Both effect programs share the vertex shader, so one vertex array serves glows, particles
    // and ribbons alike.
    _effect.Define("effect", kEffectVertex, kEffectFragment);
    // The define has to stand before the fragment text, where it selects the #ifdef branch.
    _ribbon.Define("ribbon", kEffectVertex, std::string("#define RIBBON 1\n") + kEffectFragment);
    _meshes.Init();
    // Gets its storage in UploadInstances() and its attribute pointers in DrawRuns(), since those
    // change with every run.
    glGenBuffers(1, &_instanceVbo);
    InitSpheres();
    glGenVertexArrays(1, &_effectVao);
    glGenBuffers(1, &_effectVbo);
    glBindVertexArray(_effectVao);
    glBindBuffer(GL_ARRAY_BUFFER, _effectVbo);
    const auto stride = static_cast<GLsizei>(sizeof(EffectVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(EffectVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(EffectVertex, r)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(EffectVertex, u)));
    glBindVertexArray(0);
    return true;
}

// `h` is half the side length. The uv reaches 1 at the middle of each side, where the shader's
// round falloff hits zero, so the square's corners come out fully transparent.
void SceneRenderer::Billboard(std::vector<EffectVertex>& out, const Vector3& c, float h, const Color& col) {
    const Vector3 r = _cameraRight * h, u = _cameraUp * h;
    const Vector3 p[4] = {c - r - u, c + r - u, c + r + u, c - r + u};
    const float uv[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int k : {0, 1, 2, 0, 2, 3})
        out.push_back({p[k].x, p[k].y, p[k].z, col.r, col.g, col.b, col.a, uv[k][0], uv[k][1]});
}

// Gives the same picture as Billboard() for more vertices and fewer pixels: the octagon covers
// about 3.31 h * h where the square covers 4 h * h, some 17% less to blend.
void SceneRenderer::RoundBillboard(std::vector<EffectVertex>& out, const Vector3& c, float h,
                                   const Color& col) {
    // The octagon round the sprite's disc: the square's corners, where it is clear, are left out.
    constexpr float kOctagonCut = 0.41421356f; // tan 22.5 degrees
    const float corners[8][2] = {{-kOctagonCut, -1}, {kOctagonCut, -1}, {1, -kOctagonCut},
                                 {1, kOctagonCut},   {kOctagonCut, 1},  {-kOctagonCut, 1},
                                 {-1, kOctagonCut},  {-1, -kOctagonCut}};
    // The corner doubles as the uv, so the falloff is the same as on the square sprite.
    auto vertex = [&](int i) {
        const float x = corners[i][0], y = corners[i][1];
        const Vector3 p = c + _cameraRight * (h * x) + _cameraUp * (h * y);
        return EffectVertex{p.x, p.y, p.z, col.r, col.g, col.b, col.a, x, y};
    };
    // A fan round corner 0: i runs from 1 to 6, which makes six triangles or 18 vertices.
    for (int i = 1; i + 1 < 8; ++i)
        for (int j : {0, i, i + 1})
            out.push_back(vertex(j));
}

// Sorts one object and its subtree into the frame's lists. `animation` is the combined clip matrix
// of the objects above, in world space, or null when none of them plays a clip. Components are
// handled in list order, so an animator or ring affects the renderers listed after it and all
// children, not those listed before it.
void SceneRenderer::Collect(GameObject& object, const Mat4* animation, Camera& camera) {
    if (!object.activeInHierarchy()) return;
    // Remembered so that a ring's tint ends with its own subtree; it is put back at the end and
    // the siblings do not inherit it.
    const int ringLevelAbove = _ringLevel;
    Transform& tr = object.transform();
    Mat4 local; // this object's clip, if any, composed with the one above
    const Mat4* anim = animation;
    Mat4 world;
    bool haveWorld = false;
    // Built on first use, as many objects have nothing to draw. The clip is multiplied on the left
    // because it is a world-space matrix, applied after the object's own placement.
    auto World = [&]() -> const Mat4& {
        if (!haveWorld) {
            world = Mat4::TRS(tr.position(), tr.rotation(), tr.lossyScale());
            if (anim) world = *anim * world;
            haveWorld = true;
        }
        return world;
    };

    for (const auto& component : object.components()) {
        Component* c = component.get();
        if (!c->enabled() || c->isPendingDestroy()) continue;
        if (auto* animator = dynamic_cast<Animator*>(c)) {
            // A negative clip time means no clip to apply.
            if (animator->clipTime() >= 0.0f) {
                // pivot * clip * pivot^-1, about the (already animated) object
                Mat4 pivot = Mat4::TRS(tr.position(), tr.rotation(), Vector3::One());
                // Undoes the pivot: the inverse of translate-then-rotate is the inverse rotation
                // times the opposite translation. The object's scale is left out of both, so it
                // cancels nothing and is not applied twice.
                Mat4 inverse =
                    Mat4::TRS(Vector3::Zero(), Quaternion::Inverse(tr.rotation()), Vector3::One()) *
                    Mat4::Translate(-tr.position());
                local = pivot * ClipMatrix(*animator) * inverse;
                // The clips above act on top of this one, so a child moves with its animated
                // parent.
                if (animation) local = *animation * local;
                // Points at a local of this call. That is sound because the children are visited
                // before the call returns and nothing keeps the pointer longer.
                anim = &local;
                // A matrix built before this animator was met lacks its clip and has to be made
                // again.
                haveWorld = false;
            }
        } else if (auto* ring = dynamic_cast<BallCircle*>(c)) {
            // The ring level tints the ring's look, so an income upgrade shows.
            _ringLevel = ring->currentBallCircleLevel();
        } else if (auto* mesh = dynamic_cast<MeshRenderer*>(c)) {
            const Mat4& m = World();
            // Matrices are stored column by column, so elements 12 to 14 are the translation.
            const Vector3 centre(m.m[12], m.m[13], m.m[14]);
            // Distance along the view direction, not straight to the camera; it is negative for
            // what lies behind.
            const float depth = Vector3::Dot(centre - _cameraPosition, _cameraForward);
            const Color color = _ringLevel > 0 ? RingTint(_ringLevel) : mesh->color;
            // AddSphere() stores the ball itself when it returns true; on false nothing was stored
            // and the object goes the mesh way. See-through spheres are kept out because spheres
            // are drawn without blending.
            if (mesh->shape == PrimitiveShape::Sphere && color.a >= 0.99f &&
                AddSphere(m, centre, color, mesh->emissionColor)) {
                // drawn as a sphere of its own
            } else {
                // The mesh is chosen by how many pixels a unit of it covers. The trailing 0 is the
                // group, filled in by DrawMeshes().
                MeshItem item{&_meshes.Get(mesh->shape, PixelsPerUnit(m, mesh->shape, depth)),
                              m,
                              color,
                              mesh->emissionColor,
                              depth,
                              0};
                (mesh->color.a < 0.99f ? _transparent : _opaque).push_back(item);
            }
            if (mesh->glow > 0.0f) {
                // An object with next to no emission glows in its own colour, as a black additive
                // halo would add nothing.
                Color g = (mesh->emissionColor.r + mesh->emissionColor.g + mesh->emissionColor.b) > 0.05f
                              ? mesh->emissionColor
                              : mesh->color;
                // Swings between 0.7 and 1.0. With scale 1 and glow 1 the halo's half size is 0.5
                // * 3.1 = 1.55 at the peak and 1.09 at the lowest.
                float pulse = 0.85f + 0.15f * std::sin(Time::time() * 4.0f);
                // A faint glow is seen only near its object, so it is drawn smaller: the halo's pixels
                // cost a software renderer about a sixth of a busy frame.
                float size = MaxScale(tr.lossyScale()) * 0.5f * (1.1f + mesh->glow * 2.0f) * pulse;
                RoundBillboard(_glows, centre, size, g.WithAlpha(0.55f * std::min(mesh->glow, 1.0f)));
            }
        } else if (auto* ps = dynamic_cast<ParticleSystem*>(c)) {
            if (!ps->isAlive()) continue;
            ParticleBursts::Look look;
            // Copied into a Look so that component systems and recorded bursts share
            // AddParticles(); these are the fields it reads.
            look.duration = ps->duration;
            look.looping = ps->looping;
            look.startLifetime = ps->startLifetime;
            look.startSize = ps->startSize;
            look.startSpeed = ps->startSpeed;
            look.maxParticles = ps->maxParticles;
            look.startColor = ps->startColor;
            const ParticleBursts::Playback now{ps->time(), ps->isPlaying(), ps->sinceStop()};
            // The seed comes from the component's address and its play count: constant during one
            // play, so particles do not jump between frames, and different at the next play.
            AddParticles(look, now, World().Point(Vector3::Zero()), MaxScale(tr.lossyScale()),
                         Hash(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(ps)) ^
                              static_cast<std::uint32_t>(ps->playCount() * 7919)));
        } else if (auto* trail = dynamic_cast<TrailRenderer*>(c)) {
            const int count = trail->pointCount();
            // One point makes no segment.
            if (count < 2) continue;
            const float now = Time::time(), life = std::max(trail->time, 0.01f);
            for (int i = 0; i + 1 < count; ++i) {
                const auto& p0 = trail->point(i);
                const auto& p1 = trail->point(i + 1);
                // Half the strip's width at a point of that age. With a start of 0.2, an end of 0
                // and a life of 1, a point aged 0.25 is 0.15 wide, so this gives 0.075.
                auto width = [&](float at) {
                    float f = std::clamp((now - at) / life, 0.0f, 1.0f); // 0 newest
                    return (trail->startWidth + (trail->endWidth - trail->startWidth) * f) * 0.5f;
                };
                // Fades to nothing just as the point reaches the trail's lifetime.
                auto alpha = [&](float at) {
                    return trail->color.a * (1.0f - std::clamp((now - at) / life, 0.0f, 1.0f));
                };
                Vector3 seg = p1.position - p0.position;
                // Perpendicular both to the segment and to the line to the camera, so the strip
                // shows its broad side from wherever it is seen.
                Vector3 side = Vector3::Cross(seg, _cameraPosition - p0.position).Normalized();
                const Vector3 a0 = p0.position - side * width(p0.at), a1 = p0.position + side * width(p0.at);
                const Vector3 b0 = p1.position - side * width(p1.at), b1 = p1.position + side * width(p1.at);
                const Color& k = trail->color;
                const float al0 = alpha(p0.at), al1 = alpha(p1.at);
                // The uv's first value runs from -1 to 1 across the strip, which the ribbon shader
                // turns into soft edges; it does not read the second.
                const EffectVertex v[4] = {{a0.x, a0.y, a0.z, k.r, k.g, k.b, al0, -1, 3},
                                           {a1.x, a1.y, a1.z, k.r, k.g, k.b, al0, 1, 3},
                                           {b1.x, b1.y, b1.z, k.r, k.g, k.b, al1, 1, 3},
                                           {b0.x, b0.y, b0.z, k.r, k.g, k.b, al1, -1, 3}};
                for (int idx : {0, 1, 2, 0, 2, 3})
                    _ribbons.push_back(v[idx]);
            }
        } else if (auto* text = dynamic_cast<TextMesh*>(c)) {
            // The place follows a running clip, the text height does not: it uses the transform's
            // own scale.
            AddText(World().Point(Vector3::Zero()), text->characterSize * std::fabs(tr.lossyScale().y),
                    text->color, text->text, camera);
        } else if (auto* ball = dynamic_cast<BallController*>(c)) {
            GameObject* look = !ball->IsBallEnabled() ? nullptr
                               : ball->isSpecialBall  ? ball->specialBall.Get()
                                                      : ball->GetCurrentBall();
            if (!look || !look->activeInHierarchy()) continue;
            const int level = ball->GetCurrentBallLevel();
            // Taken from the look's transform and not from World(), so a clip playing on the ball
            // neither moves nor swells its label.
            Vector3 p = look->transform().position();
            float radius = MaxScale(look->transform().lossyScale()) * 0.5f;
            Vector3 screen = camera.WorldToScreenPoint(p);
            // Besides hiding labels behind the camera, this guards the division by screen.z in
            // Draw().
            if (screen.z <= camera.nearClipPlane) continue;
            if (ball->isSpecialBall) {
                _texts.push_back({screen, radius * 1.1f, kSpecialStar, "\xE2\x98\x85", true});
            } else {
                _texts.push_back({screen, radius * 0.95f, Color::White(), std::to_string(level), true});
            }
        }
    }
    // Hands down the clip matrix including this object's own, if it has one.
    for (Transform* child : tr.children())
        Collect(child->gameObject(), anim, camera);
    _ringLevel = ringLevelAbove;
}

// Sets up one quad shared by every ball: location 0 steps per vertex through the fixed corners,
// locations 1 to 3 step per instance through the buffer that DrawSpheres() refills.
void SceneRenderer::InitSpheres() {
    const float corners[12] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    glGenVertexArrays(1, &_sphereVao);
    glGenBuffers(1, &_sphereCornerVbo);
    glGenBuffers(1, &_sphereVbo);
    glBindVertexArray(_sphereVao);
    glBindBuffer(GL_ARRAY_BUFFER, _sphereCornerVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    // The attribute pointers bind to whichever buffer is bound when they are set, so this has to
    // come before the calls below. Regrowing the buffer later keeps its id, and the pointers stay
    // valid.
    glBindBuffer(GL_ARRAY_BUFFER, _sphereVbo);
    const auto stride = static_cast<GLsizei>(sizeof(SphereInstance));
    auto attribute = [&](GLuint location, GLint size, size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
        glVertexAttribDivisor(location, 1);
    };
    attribute(1, 4, offsetof(SphereInstance, sphere));
    attribute(2, 4, offsetof(SphereInstance, color));
    attribute(3, 3, offsetof(SphereInstance, emission));
    glBindVertexArray(0);
}

bool SceneRenderer::AddSphere(const Mat4& m, const Vector3& centre, const Color& color,
                              const Color& emission) {
    // Only a sphere scaled alike on every axis is a sphere on screen; the camera must be well outside it.
    const Vector3 x(m.m[0], m.m[1], m.m[2]), y(m.m[4], m.m[5], m.m[6]), z(m.m[8], m.m[9], m.m[10]);
    const float sx = x.Magnitude(), sy = y.Magnitude(), sz = z.Magnitude();
    const float scale = std::max({sx, sy, sz});
    // Allows 0.1% difference between the axes, enough for rounding; a zero scale is turned away
    // too.
    if (scale <= 0.0f || std::min({sx, sy, sz}) < scale * 0.999f) return false;
    // Axes that are not at right angles mean a sheared shape, even when their lengths agree.
    if (std::fabs(Vector3::Dot(x, y)) + std::fabs(Vector3::Dot(y, z)) + std::fabs(Vector3::Dot(z, x)) >
        scale * scale * 0.003f)
        return false;
    // The unit sphere has diameter 1, so the radius is half the scale.
    const float radius = 0.5f * scale;
    // The vertex shader divides by sqrt(d * d - r * r), which fails once the camera reaches the
    // surface. At the limit d = 1.5 r the quad's half side is still a moderate 1.37 r.
    if ((centre - _cameraPosition).Magnitude() < radius * 1.5f) return false;
    _spheres.push_back({{centre.x, centre.y, centre.z, radius},
                        {color.r, color.g, color.b, color.a},
                        {emission.r, emission.g, emission.b}});
    return true;
}

void SceneRenderer::DrawSpheres() {
    if (_spheres.empty() || !_sphere.Use()) return;
    glUniformMatrix4fv(_sphere.Uniform("uViewProjection"), 1, GL_FALSE, _viewProjection.m.data());
    glUniform3f(_sphere.Uniform("uCameraUp"), _cameraUp.x, _cameraUp.y, _cameraUp.z);
    SetLighting(_sphere);
    glBindVertexArray(_sphereVao);
    glBindBuffer(GL_ARRAY_BUFFER, _sphereVbo);
    // Grows at least twofold, so a slowly rising count rarely reallocates: a capacity of 64 and 65
    // balls give 128.
    if (_spheres.size() > _sphereCapacity) {
        _sphereCapacity = std::max(_spheres.size(), _sphereCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_sphereCapacity * sizeof(SphereInstance)),
                     nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(_spheres.size() * sizeof(SphereInstance)),
                    _spheres.data());
    // The quad is turned to the camera anyway, so its winding need not matter. Culling goes back
    // on afterwards for the closed meshes.
    glDisable(GL_CULL_FACE);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(_spheres.size()));
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
    _drawnMeshes += static_cast<int>(_spheres.size());
}

// Screen size in pixels of one model unit: scale 2, focal length 900 and depth 9 give 200.
float SceneRenderer::PixelsPerUnit(const Mat4& model, PrimitiveShape shape, float depth) const {
    // A centre level with or behind the camera can still belong to an object reaching into view;
    // infinity asks for the largest size instead of dividing by zero.
    if (depth <= 0.0f) return std::numeric_limits<float>::infinity();
    auto column = [&](int c) {
        return Vector3(model.m[static_cast<size_t>(c * 4)], model.m[static_cast<size_t>(c * 4 + 1)],
                       model.m[static_cast<size_t>(c * 4 + 2)])
            .Magnitude();
    };
    // A cylinder's round side lies across its axis: its length says nothing about how round it looks.
    const float scale = shape == PrimitiveShape::Cylinder ? std::max(column(0), column(2))
                                                          : std::max({column(0), column(1), column(2)});
    return scale * _focal / depth;
}

// Writes opaque items first and transparent ones after them, the layout DrawRuns() relies on for
// its `first`. It has to run after both lists are sorted, since a record is found by its item's
// position.
void SceneRenderer::UploadInstances() {
    _instances.clear();
    for (const auto* items : {&_opaque, &_transparent})
        for (const MeshItem& item : *items)
            _instances.push_back({item.model.m,
                                  {item.color.r, item.color.g, item.color.b, item.color.a},
                                  {item.emission.r, item.emission.g, item.emission.b}});
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    if (_instances.size() > _instanceCapacity) {
        _instanceCapacity = std::max(_instances.size(), _instanceCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity * sizeof(Instance)), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(_instances.size() * sizeof(Instance)),
                    _instances.data());
}

// Draws neighbours that share a mesh with one instanced call. `first` is where the list starts in
// the instance buffer: with first = 10 and meshes A A B, A draws two instances from record 10 and
// B one from record 12.
void SceneRenderer::DrawRuns(const std::vector<MeshItem>& items, size_t first) {
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    for (size_t i = 0; i < items.size();) {
        size_t end = i + 1;
        while (end < items.size() && items[end].mesh == items[i].mesh)
            ++end;
        // The mesh's own vertex array supplies positions, normals and indices; the instance
        // attributes are pointed anew for each run.
        glBindVertexArray(items[i].mesh->vao);
        glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
        // ES 3.0 has no base instance: the instance attributes start at the run's first record.
        const size_t base = (first + i) * sizeof(Instance);
        auto attribute = [&](GLuint location, GLint size, size_t offset) {
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(base + offset));
            glVertexAttribDivisor(location, 1);
        };
        // A matrix is passed as its four columns, at locations 2 to 5, 16 bytes apart.
        for (GLuint c = 0; c < 4; ++c)
            attribute(2 + c, 4, offsetof(Instance, model) + c * 4 * sizeof(float));
        attribute(6, 4, offsetof(Instance, color));
        attribute(7, 3, offsetof(Instance, emission));
        glDrawElementsInstanced(GL_TRIANGLES, items[i].mesh->indexCount, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(end - i));
        _drawnMeshes += static_cast<int>(end - i);
        i = end;
    }
    glBindVertexArray(0);
}

// The program must be the one in use, because glUniform writes to the current program.
void SceneRenderer::SetLighting(ShaderProgram& program) const {
    glUniform3f(program.Uniform("uCameraPosition"), _cameraPosition.x, _cameraPosition.y, _cameraPosition.z);
    // The vector written out is the way the light travels, downwards; the shader wants the way
    // back to it.
    const Vector3 toLight = -Vector3(0.35f, -0.8f, 0.55f).Normalized();
    glUniform3f(program.Uniform("uToLight"), toLight.x, toLight.y, toLight.z);
    const Vector3 skyTop(_skyTop.r, _skyTop.g, _skyTop.b),
        skyBottom(_skyBottom.r, _skyBottom.g, _skyBottom.b);
    // Ambient and rim take their hue from the sky, so Draw() has to store the sky colours before
    // anything is lit. Under a white sky the ambient is 0.53 from below and 0.67 from above, and
    // the rim 0.30.
    const Vector3 ambientBottom = skyBottom * 0.45f + Vector3(0.08f, 0.08f, 0.08f);
    const Vector3 ambientTop = skyTop * 0.55f + Vector3(0.12f, 0.12f, 0.12f);
    const Vector3 rim = (Vector3::One() * 0.6f + skyTop * 0.4f) * 0.30f;
    glUniform3f(program.Uniform("uAmbientBottom"), ambientBottom.x, ambientBottom.y, ambientBottom.z);
    glUniform3f(program.Uniform("uAmbientTop"), ambientTop.x, ambientTop.y, ambientTop.z);
    glUniform3f(program.Uniform("uRimColor"), rim.x, rim.y, rim.z);
}

void SceneRenderer::DrawMeshes() {
    if (!_lit.Use()) return;
    glUniformMatrix4fv(_lit.Uniform("uViewProjection"), 1, GL_FALSE, _viewProjection.m.data());
    SetLighting(_lit);
    // Front to back, for the software rasteriser skips hidden pixels early; then each mesh's objects
    // side by side (one draw), meshes in the order of their nearest object.
    std::sort(_opaque.begin(), _opaque.end(),
              [](const MeshItem& a, const MeshItem& b) { return a.depth < b.depth; });
    _groups.clear();
    // A group's number is the order in which its mesh first turns up from the front: A B A C
    // becomes 0 1 0 2, and sorting by it gives A A B C.
    for (MeshItem& item : _opaque) {
        auto at = std::find(_groups.begin(), _groups.end(), item.mesh);
        item.group = static_cast<int>(at - _groups.begin());
        if (at == _groups.end()) _groups.push_back(item.mesh);
    }
    // Must be stable, or the front-to-back order inside a group would be lost.
    std::stable_sort(_opaque.begin(), _opaque.end(),
                     [](const MeshItem& a, const MeshItem& b) { return a.group < b.group; });
    // Back to front: neighbours of one mesh still share a draw.
    std::sort(_transparent.begin(), _transparent.end(),
              [](const MeshItem& a, const MeshItem& b) { return a.depth > b.depth; });
    UploadInstances();
    DrawRuns(_opaque, 0);
    if (!_transparent.empty()) {
        glEnable(GL_BLEND);
        // The alpha factors keep the framebuffer's own alpha as it was; colour alone is blended.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        // Transparent objects are still hidden by solid ones but write no depth, so they do not
        // cut holes into each other or into the effects drawn later.
        glDepthMask(GL_FALSE);
        DrawRuns(_transparent, _opaque.size());
        glDepthMask(GL_TRUE);
    }
}

void SceneRenderer::DrawEffects(const std::vector<EffectVertex>& vertices, bool additive,
                                ShaderProgram& program) {
    if (vertices.empty()) return;
    glEnable(GL_BLEND);
    // Glows add light, so their order among themselves does not matter; the other effects cover
    // what is behind them by their alpha.
    if (additive)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDepthMask(GL_FALSE);
    // A ribbon's quads may turn either side to the camera. Draw() switches culling on again for
    // the next frame.
    glDisable(GL_CULL_FACE);
    if (!program.Use()) return;
    glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE, _viewProjection.m.data());
    glBindVertexArray(_effectVao);
    glBindBuffer(GL_ARRAY_BUFFER, _effectVbo);
    // The three effect lists take turns in one buffer. Giving it new storage on each call leaves
    // the data of an earlier draw intact.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(EffectVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    glBindVertexArray(0);
    // glClear obeys the depth mask, so the next frame's depth clear needs it on again.
    glDepthMask(GL_TRUE);
}

// Computes where every particle of an effect is at this moment from the seed and the playback time
// alone. The same seed must therefore come in on each frame of one play.
void SceneRenderer::AddParticles(const ParticleBursts::Look& look, const ParticleBursts::Playback& now,
                                 const Vector3& origin, float scale, std::uint32_t seed) {
    const float life = std::max(look.startLifetime, 0.05f);
    // A stopped effect fades out over one lifetime: with life 2 and 0.5 since the stop, 0.75 is
    // left.
    const float fadeAll = now.playing ? 1.0f : std::clamp(1.0f - now.sinceStop / life, 0.0f, 1.0f);
    if (fadeAll <= 0.0f) return;
    // With zero particles the loop does not run, so the division by n inside it is never by zero.
    const int n = std::clamp(look.maxParticles, 0, 400);
    for (int i = 0; i < n; ++i) {
        // Unsigned arithmetic wraps round, which is wanted here: each index gets its own hash.
        const std::uint32_t h = Hash(seed + static_cast<std::uint32_t>(i) * 0x9e3779b9U);
        // Non-looping effects are bursts: everything leaves at once. Looping ones emit evenly.
        float born = look.looping ? look.duration * static_cast<float>(i) / static_cast<float>(n) : 0.0f;
        float age = now.time - born;
        // A particle due later in this cycle is still shown from the last one. With duration 2 and
        // four particles, the last is born at 1.5; at time 0.2 its age is -1.3 + 2 = 0.7.
        if (look.looping && age < 0) age += look.duration;
        // Lifetimes vary between 60% and 100%, so a burst thins out instead of vanishing at once.
        float span = life * (0.6f + 0.4f * Unit(h));
        if (age < 0 || age > span) continue;
        // An even z and an even angle spread directions evenly over the sphere; two even angles
        // would crowd them at the poles. Each value hashes a different offset of h to be
        // independent of the others.
        float z = Unit(Hash(h + 1)) * 2 - 1, a = Unit(Hash(h + 2)) * 2 * kPi, rr = std::sqrt(1 - z * z);
        Vector3 dir(rr * std::cos(a), rr * std::sin(a), z);
        float speed = look.startSpeed * (0.45f + 0.55f * Unit(Hash(h + 3))) * scale;
        // Start speed plus a fall that grows with the square of the age, both scaled with the
        // effect.
        Vector3 p = origin + dir * (speed * age) + Vector3(0, -0.8f * scale, 0) * (age * age);
        float f = age / span;
        // Shrinks to 40% at the end of life; the last factor is there because Billboard() takes
        // half a size.
        float size = look.startSize * scale * (1.0f - 0.6f * f) * 0.5f;
        Color col = look.startColor;
        // Stays strong early and drops late: half way through life 75% of the alpha remains.
        col.a *= (1.0f - f * f) * fadeAll;
        Billboard(_particles, p, size, col);
    }
}

void SceneRenderer::AddText(const Vector3& world, float worldHeight, const Color& color,
                            const std::string& text, Camera& camera) {
    // Nearly invisible text would still cost its glyphs and outline.
    if (text.empty() || color.a <= 0.01f) return;
    // Pop-ups rise above the ball they came from, clear of its number.
    Vector3 screen = camera.WorldToScreenPoint(world + _cameraUp * kWorldTextRise);
    if (screen.z <= camera.nearClipPlane) return;
    _texts.push_back({screen, worldHeight, color, text, true});
}

// Adds pop-up texts and bursts that live as records in the scene's systems and so are not met by
// Collect().
void SceneRenderer::CollectRecords(Scene& scene, Camera& camera) {
    for (const FloatingTexts::Text& text : scene.GetSystem<FloatingTexts>().shown()) {
        Vector3 world;
        // Fills `world`; on false the text has no place this frame and is passed over before its
        // holder is read.
        if (!FloatingTexts::PlaceNow(text, world)) continue;
        const float height = text.look.characterSize * std::fabs(text.holder->transform().lossyScale().y *
                                                                 FloatingTexts::ScaleNow(text));
        AddText(world, height, text.look.color, text.text, camera);
    }
    for (const ParticleBursts::Burst& burst : scene.GetSystem<ParticleBursts>().playing()) {
        // Counts the looks of one burst, so that each has its own seed and they do not throw
        // identical patterns. The serial keeps that seed the same over the burst's frames.
        std::uint32_t index = 0;
        for (const ParticleBursts::Look& look : *burst.looks)
            AddParticles(look, ParticleBursts::PlaybackNow(burst, look),
                         ParticleBursts::PositionOf(burst, look), MaxScale(look.scale) * burst.scale,
                         Hash(burst.serial * 2654435761U + ++index));
    }
}

// The order of steps matters throughout: camera members before collecting, collecting before
// drawing, solid before blended, texts last. Without a main camera the result is a gradient in
// fallback colours.
void SceneRenderer::Draw(Scene& scene, const Rect& area, Painter2D& painter) {
    _drawnMeshes = 0;
    Camera* camera = Camera::main();
    const Color top = camera ? camera->backgroundTop : Color(0.42f, 0.62f, 0.90f);
    const Color bottom = camera ? camera->backgroundBottom : Color(0.85f, 0.91f, 0.98f);
    painter.Gradient(area, top, bottom);
    // The painter batches its shapes; unless flushed now, the sky would be drawn later, over the
    // 3D picture.
    painter.Flush();
    if (!camera) return;

    _opaque.clear();
    _transparent.clear();
    _spheres.clear();
    _particles.clear();
    _ribbons.clear();
    _glows.clear();
    _texts.clear();
    _cameraRight = camera->transform().right();
    _cameraUp = camera->transform().up();
    _cameraPosition = camera->transform().position();
    _cameraForward = camera->transform().forward();
    // Focal length in framebuffer pixels; the 360 converts degrees and halves the angle in one go.
    // A height of 1080 and a field of view of 60 give 1080 / (2 * 0.577) = 935.
    _focal = area.height / (2.0f * std::tan(camera->fieldOfView * kPi / 360.0f));
    _viewProjection = Mat4::From(camera->projectionMatrix()) * Mat4::From(camera->worldToCameraMatrix());
    for (GameObject* root : scene.roots())
        Collect(*root, nullptr, *camera);
    CollectRecords(scene, *camera);

    glViewport(static_cast<GLint>(area.x), static_cast<GLint>(area.y), static_cast<GLsizei>(area.width),
               static_cast<GLsizei>(area.height));
    // glClear ignores the viewport but obeys the scissor, so this limits the clear to the area.
    // Colour is not cleared, for the gradient is already there.
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(area.x), static_cast<GLint>(area.y), static_cast<GLsizei>(area.width),
              static_cast<GLsizei>(area.height));
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The engine's view is left-handed; its projection mirrors, so outside faces arrive clockwise.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);

    _skyTop = top;
    _skyBottom = bottom;
    // Spheres first: they set their own depth, so what they hide is then skipped early.
    DrawSpheres();
    DrawMeshes();
    DrawEffects(_glows, true, _effect);
    DrawEffects(_ribbons, false, _ribbon);
    DrawEffects(_particles, false, _effect);
    // The texts and other 2D drawing that follow must be neither depth-tested nor cut to this
    // area.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);

    // World texts on top of the 3D picture, sized by their distance, each glyph ringed by a dark
    // outline: white numbers and gold pop-ups read at well over 4.5:1 on any ball or sky.
    const float toFramebuffer = area.height / static_cast<float>(Screen::height());
    // Far to near, so that the label of a nearer ball lies over one behind it.
    std::sort(_texts.begin(), _texts.end(),
              [](const WorldText& a, const WorldText& b) { return a.screen.z > b.screen.z; });
    for (const WorldText& t : _texts) {
        // Perspective size: a height of 0.5 at depth 10 with focal length 935 is 47 pixels.
        float px = t.worldHeight * _focal / t.screen.z;
        // Too small to read, so not worth drawing.
        if (px < 4.0f) continue;
        float x = area.x + t.screen.x * toFramebuffer, y = area.y + t.screen.y * toFramebuffer;
        FontFace face = t.bold ? FontFace::Bold : FontFace::Regular;
        // The text call wants a baseline, while y is the middle of the object; dropping by 0.36 of
        // the size roughly centres the digits, 14.4 pixels at size 40.
        const float baseline = y - px * 0.36f;
        // The outline takes the text's alpha, so both fade together.
        painter.OutlinedText(face, px, t.text, x, baseline, t.color, Color(0.05f, 0.05f, 0.1f, t.color.a),
                             TextAlign::Center);
    }
}

} // namespace orbit::window
