/*
 * Tracks the running cameras that main() picks from and converts points between world, viewport
 * and screen pixels. OnEnable and OnDisable maintain the list in enabling order. Screen
 * conversions go through the viewport ones, which scale by the tangent of half the vertical field
 * of view, and ScreenPointToRay builds on them. The two matrices express the same view and
 * perspective for the renderer.
 */
#include "engine/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Object.h"
#include "engine/Quaternion.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace orbit {

namespace {
// Running cameras in the order they were enabled; weak so a destroyed camera never lingers.
struct RunningCameras {
    std::vector<Ref<Camera>> cameras;
};
std::vector<Ref<Camera>>& Running() {
    return World::Get<RunningCameras>().cameras;
}

// The clamp keeps the tangent positive and finite, since callers divide by it; 60 degrees gives
// tan 30, about 0.577.
float TanHalfFov(float fov) {
    float clamped = Mathf::Clamp(fov, 0.01f, 179.0f);
    return std::tan(clamped * 0.5f * Mathf::kDeg2Rad);
}
} // namespace

Camera* Camera::main() {
    auto& cams = Running();
    for (auto it = cams.rbegin(); it != cams.rend(); ++it) {
        Camera* c = it->Get();
        if (c && c->isMain && c->isActiveAndEnabled()) return c;
    }
    return nullptr;
}

void Camera::OnEnable() {
    // Removing the camera first prevents a duplicate entry and puts a re-enabled camera at the
    // newest end.
    OnDisable();
    Running().push_back(Ref<Camera>(this));
}

void Camera::OnDisable() {
    auto& cams = Running();
    cams.erase(std::remove_if(cams.begin(), cams.end(),
                              [this](const Ref<Camera>& r) { return !r || r.Get() == this; }),
               cams.end());
}

float Camera::pixelWidth() const {
    return static_cast<float>(Screen::width());
}
float Camera::pixelHeight() const {
    return static_cast<float>(Screen::height());
}
float Camera::aspect() const {
    return pixelWidth() / pixelHeight();
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector3 local = Quaternion::Inverse(transform().rotation()) * (world - transform().position());
    float depth = local.z;
    float t = TanHalfFov(fieldOfView);
    // A point exactly in the camera plane has no projection; keep it finite.
    float d = std::fabs(depth) < 1e-6f ? (depth < 0 ? -1e-6f : 1e-6f) : depth;
    // At 60 degrees, a point 10 ahead and 5.77 up gives ny = 5.77 / (10 * 0.577) = 1, the top
    // edge.
    float nx = local.x / (d * t * aspect());
    float ny = local.y / (d * t);
    // Returns the true depth rather than d, so its sign still tells front from behind.
    return {(nx + 1.0f) * 0.5f, (ny + 1.0f) * 0.5f, depth};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    float t = TanHalfFov(fieldOfView);
    float nx = viewport.x * 2.0f - 1.0f;
    float ny = viewport.y * 2.0f - 1.0f;
    // Undoes the projection's division by depth; at depth 0 every viewport point lands on the
    // camera position.
    Vector3 local(nx * viewport.z * t * aspect(), ny * viewport.z * t, viewport.z);
    return transform().position() + transform().rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    Vector3 v = WorldToViewportPoint(world);
    return {v.x * pixelWidth(), v.y * pixelHeight(), v.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint({screen.x / pixelWidth(), screen.y / pixelHeight(), screen.z});
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    // Any positive depth would give the same direction after normalizing; 1 is enough.
    Vector3 far = ScreenToWorldPoint({screen.x, screen.y, 1.0f});
    Ray ray;
    ray.origin = transform().position();
    ray.direction = (far - ray.origin).Normalized();
    return ray;
}

Camera::Matrix Camera::worldToCameraMatrix() const {
    Quaternion inv = Quaternion::Inverse(transform().rotation());
    Vector3 r = inv * Vector3::Right(); // world x axis seen from the camera
    Vector3 u = inv * Vector3::Up();
    Vector3 f = inv * Vector3::Forward();
    Vector3 t = inv * (-transform().position());
    // Column j holds the image of world axis j; column 3 the translation.
    return {r.x, r.y, r.z, 0, u.x, u.y, u.z, 0, f.x, f.y, f.z, 0, t.x, t.y, t.z, 1};
}

Camera::Matrix Camera::projectionMatrix() const {
    float t = TanHalfFov(fieldOfView);
    float n = nearClipPlane, f = farClipPlane;
    Matrix m{};
    m[0] = 1.0f / (t * aspect());
    m[5] = 1.0f / t;
    // Together with m[14] this maps z = n to -n and z = f to f; dividing by w = z then gives -1
    // and +1.
    m[10] = (f + n) / (f - n);
    m[11] = 1.0f; // w = depth along +z
    m[14] = -2.0f * f * n / (f - n);
    return m;
}

} // namespace orbit
