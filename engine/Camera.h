#pragma once
// A perspective camera that sees along its transform's forward (+z), up its up (+y), with the
// aspect of the Screen. Screen points are in pixels, origin bottom-left; a screen point's z is the
// distance in front of the camera along its forward axis.
//
// Camera::main(): the camera tagged main (isMain, the default) that became running most recently;
// when it stops running, the one enabled before it takes over. Null when no main camera runs.
#include <array>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace orbit {

// A half line: origin and unit direction.
struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::Forward();
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
public:
    // Column-major 4 x 4, ready for glUniformMatrix4fv without transposing.
    using Matrix = std::array<float, 16>;

    bool isMain = true;        // candidate for Camera::main()
    float fieldOfView = 60.0f; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundTop = Color(0.42f, 0.62f, 0.90f);    // sky gradient at the top of the view
    Color backgroundBottom = Color(0.85f, 0.91f, 0.98f); // ... and at the bottom

    static Camera* main();

    float aspect() const;
    float pixelWidth() const;
    float pixelHeight() const;

    // (x, y) in pixels, z = depth along the camera's forward. Points behind the camera have z < 0
    // and mirrored x, y; check z before drawing them.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // Inverse of WorldToScreenPoint: z of the input is the depth in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const; // x, y in 0 ... 1 across the view
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    // Ray from the camera position through the screen point (z of the input is ignored).
    Ray ScreenPointToRay(const Vector2& screen) const;
    Ray ScreenPointToRay(const Vector3& screen) const {
        return ScreenPointToRay(Vector2(screen.x, screen.y));
    }

    // For the renderer: world to camera space (left-handed, looking down +z) and camera space to
    // GL clip space (depth -1 at the near plane, +1 at the far plane).
    Matrix worldToCameraMatrix() const;
    Matrix projectionMatrix() const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace orbit
