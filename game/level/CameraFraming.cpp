/*
 * Turns the active ball systems into a cloud of world points and solves for the camera position
 * that fits them into a free part of the screen. Update does this when the controller, screen
 * generation, system count or title differs from what was last framed. It settles the field of
 * view first, then gathers points, tries each free room and keeps the position farthest forward.
 * The result is set at once or eased to over later frames through _from, _to and _moveTime.
 */
#include "game/level/CameraFraming.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/effects/MeshRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/ui/RectTransform.h"
#include "game/balls/BallAdder.h"
#include "game/balls/BallCircle.h"
#include "game/balls/BallCircleAdder.h"
#include "game/balls/BallController.h"
#include "game/balls/BallMover.h"
#include "game/balls/BallSystem.h"
#include "game/balls/BallSystemController.h"
#include "game/level/CameraZoom.h"

using namespace orbit;

namespace {
// Midway between two samples the polygon falls short of the true circle by about 0.5% of its
// radius.
constexpr int kRimSamples = 32;
constexpr float kLeastRoom = 0.2f; // of the screen's width or height: less is no room to frame in

float Largest(const Vector3& v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}
} // namespace

// Each limit on x or y is a straight line in the camera's depth z. Points at x = -1 and 1 with a
// 90 degree view, aspect 1 and the full screen give ax = 1, bx = -1 and so z = -1.
Vector3 CameraFraming::FitPosition(const Quaternion& rotation, const std::vector<Vector3>& points, float fovY,
                                   float aspect, const Rect& viewport) {
    if (points.empty()) return Vector3();
    // In the camera's own axes (looking down +z) a point p is inside when, for the camera at c,
    // left <= (p.x - c.x) / (p.z - c.z) <= right, and the same for y. Each side bounds c linearly.
    const float tanY = std::tan(fovY * 0.5f * Mathf::kDeg2Rad), tanX = tanY * aspect;
    // Fractions 0 to 1 become -1 to 1 about the screen's middle, so a room over the left half
    // spans -tanX to 0.
    const float left = (viewport.xMin() * 2 - 1) * tanX, right = (viewport.xMax() * 2 - 1) * tanX;
    const float bottom = (viewport.yMin() * 2 - 1) * tanY, top = (viewport.yMax() * 2 - 1) * tanY;
    const Quaternion toCamera = Quaternion::Inverse(rotation);
    constexpr float kHuge = std::numeric_limits<float>::max();
    float ax = -kHuge, bx = kHuge, ay = -kHuge, by = kHuge;
    for (const Vector3& world : points) {
        const Vector3 p = toCamera * world;
        ax = std::max(ax, p.x - right * p.z);
        bx = std::min(bx, p.x - left * p.z);
        ay = std::max(ay, p.y - top * p.z);
        by = std::min(by, p.y - bottom * p.z);
    }
    // The farthest forward the camera may stand on each axis; the nearer of the two holds both.
    const float z = std::min((bx - ax) / (right - left), (by - ay) / (top - bottom));
    // On the axis that limited z both bounds meet; on the other they leave slack, and the mean
    // centres the content in it.
    const float x = ((ax + right * z) + (bx + left * z)) * 0.5f;
    const float y = ((ay + top * z) + (by + bottom * z)) * 0.5f;
    return rotation * Vector3(x, y, z);
}

// A system without a mover has no hub to sweep about and adds nothing, its rings included.
void CameraFraming::AddContentPoints(const BallSystem& system, std::vector<Vector3>& points) {
    if (!system.ballMover) return;
    const Transform& hub = system.ballMover->transform();
    const Vector3 centre = hub.position();
    const Vector3 axis = hub.TransformDirection(system.ballMover->rotateVector).Normalized();
    // Each ball's sphere swept about the hub.
    float reach = 0.0f, depth = 0.0f;
    if (system.ballAdder)
        for (const BallController* slot : system.ballAdder->ballList())
            for (const GameObject* look : slot ? slot->ballLevels() : std::vector<GameObject*>{}) {
                // Half the largest scale is taken as the radius, which fits a look one unit across
                // before scaling.
                const float r = Largest(look->transform().lossyScale()) * 0.5f;
                // Distance from the hub plus radius holds at any spin angle: a ball 3 away with
                // radius 0.5 reaches 3.5.
                reach = std::max(reach, (look->transform().position() - centre).Magnitude() + r);
                depth = std::max(depth, r);
            }
    // Two axes across the spin plane.
    Vector3 u = Vector3::Cross(axis, Vector3::Up());
    // An axis within about 6 degrees of vertical makes the first cross product too short to give a
    // steady direction.
    if (u.Magnitude() < 0.1f) u = Vector3::Cross(axis, Vector3::Right());
    u = u.Normalized();
    const Vector3 v = Vector3::Cross(axis, u).Normalized();
    for (int i = 0; i < kRimSamples; ++i) {
        const float a = 2.0f * Mathf::kPi * static_cast<float>(i) / kRimSamples;
        const Vector3 rim = centre + (u * std::cos(a) + v * std::sin(a)) * reach;
        points.push_back(rim + axis * depth);
        points.push_back(rim - axis * depth);
    }
    // Every ring look, shown or still to come, grown by its reaction's swing.
    if (system.ballCircleAdder)
        for (const BallCircle* ring : system.ballCircleAdder->ballCircleList())
            for (const MeshRenderer* look : ring->gameObject().GetComponentsInChildren<MeshRenderer>(true)) {
                const Transform& t = look->transform();
                const Vector3 h = PrimitiveHalfExtents(look->shape) * kReactionSwing;
                // The three low bits pick the corner's signs: 5 is binary 101, giving +x, -y, +z.
                for (int corner = 0; corner < 8; ++corner)
                    points.push_back(t.TransformPoint(
                        {corner & 1 ? h.x : -h.x, corner & 2 ? h.y : -h.y, corner & 4 ? h.z : -h.z}));
            }
}

std::vector<Rect> CameraFraming::Rooms() const {
    const auto w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const float high = topEdge ? Mathf::Clamp01(topEdge->GetWorldRect().yMin() / h) : 1.0f;
    std::vector<Rect> rooms;
    const bool title = TitleShown();
    const Rect titleRect = title ? titleEdge->GetWorldRect() : Rect();
    // Rooms are in screen fractions but the edges in pixels, hence the scaling by w and h. The
    // share comes off each side as a part of the room's own size: 0.025 of a room 0.6 high trims
    // 0.015 at top and bottom.
    auto add = [&](float x0, float y0, float x1, float y1, float share) {
        // The title cuts the room's top where it lies across it.
        if (title && titleRect.xMin() < x1 * w && titleRect.xMax() > x0 * w)
            y1 = std::min(y1, Mathf::Clamp01(titleRect.yMin() / h));
        if (x1 - x0 < kLeastRoom || y1 - y0 < kLeastRoom) return;
        const float mx = share * (x1 - x0), my = share * (y1 - y0);
        rooms.push_back(Rect::MinMax(x0 + mx, y0 + my, x1 - mx, y1 - my));
    };
    if (bottomEdge) {
        const Rect row = bottomEdge->GetWorldRect();
        const float left = Mathf::Clamp01(row.xMin() / w), right = Mathf::Clamp01(row.xMax() / w);
        add(0.0f, Mathf::Clamp01(row.yMax() / h), 1.0f, high, margin);
        // Beside the buttons when they stand at a side of a wide window.
        add(0.0f, 0.0f, left, high, sideMargin);
        add(right, 0.0f, 1.0f, high, sideMargin);
    } else {
        add(0.0f, 0.0f, 1.0f, high, margin);
    }
    if (rooms.empty()) add(0.0f, 0.0f, 1.0f, 1.0f, margin); // a layout that leaves no room: frame the screen
    return rooms;
}

// Rooms relies on this check before it reads titleEdge, which may be null; a title under a hidden
// parent counts as gone.
bool CameraFraming::TitleShown() const {
    return titleEdge && titleEdge->gameObject().activeInHierarchy();
}

bool CameraFraming::TargetPosition(Vector3& position) const {
    Camera* camera = Camera::main();
    BallSystemController* controller = BallSystemController::Instance();
    if (!camera || !controller) return false;
    std::vector<Vector3> points;
    for (const BallSystem* system : controller->ballSystems())
        if (system && system->gameObject().activeSelf()) AddContentPoints(*system, points);
    if (points.empty()) return false;
    // The room that shows the content biggest: where the camera may stand farthest forward.
    const Quaternion rotation = camera->transform().rotation();
    const Vector3 forward = rotation * Vector3::Forward();
    float best = -std::numeric_limits<float>::max();
    for (const Rect& room : Rooms()) {
        const Vector3 fit = FitPosition(rotation, points, camera->fieldOfView, camera->aspect(), room);
        // The fits share one rotation, so depth along forward compares them directly: -8 beats -12
        // and shows the content larger.
        if (const float ahead = Vector3::Dot(fit, forward); ahead > best) best = ahead, position = fit;
    }
    return true;
}

// The first call keeps the camera's own angle and later calls start from it, so repeated window
// changes don't narrow an already narrowed view.
void CameraFraming::FitFieldOfView(Camera& camera) {
    if (_uprightFieldOfView <= 0.0f) _uprightFieldOfView = camera.fieldOfView;
    const float aspect = camera.aspect();
    if (aspect <= 1.0f) {
        camera.fieldOfView = _uprightFieldOfView;
        return;
    }
    // Dividing the tangent by the aspect holds the horizontal angle: 60 degrees at aspect 2
    // becomes about 32 vertically and stays 60 across.
    const float half = std::tan(_uprightFieldOfView * 0.5f * Mathf::kDeg2Rad);
    camera.fieldOfView = 2.0f * std::atan(half / aspect) * Mathf::kRad2Deg;
}

void CameraFraming::Update() {
    Camera* camera = Camera::main();
    BallSystemController* controller = BallSystemController::Instance();
    if (!camera || !controller) return;
    const int systems = controller->GetCurrentSystemCount();
    const bool levelChanged = _framedController.Get() != controller;
    const bool screenChanged = _framedScreen != Screen::generation();
    if (levelChanged || screenChanged || systems != _framedSystems || TitleShown() != _framedTitle) {
        // Must come before TargetPosition, which reads the camera's field of view.
        FitFieldOfView(*camera);
        Vector3 target;
        if (TargetPosition(target)) {
            // Starting from the present position lets a change during a move redirect it without a
            // jump.
            _from = camera->transform().position();
            _to = target;
            // A new level or window shape is framed at once; a new system is flown to.
            _moveTime = levelChanged || screenChanged ? moveDuration : 0.0f;
            if (_moveTime >= moveDuration) camera->transform().SetPosition(_to);
            if (zoom)
                zoom->SetRangeAround(camera->transform().parent()
                                         ? camera->transform().parent()->InverseTransformPoint(_to)
                                         : _to);
        }
        _framedController = controller;
        _framedSystems = systems;
        _framedScreen = Screen::generation();
        _framedTitle = TitleShown();
    }
    // A running move writes the camera position each frame; once _moveTime reaches moveDuration
    // the position is left alone until the next framing.
    if (_moveTime < moveDuration) {
        _moveTime = std::min(_moveTime + Time::deltaTime(), moveDuration);
        const float t = Evaluate(Ease::InOutSine, _moveTime / moveDuration);
        camera->transform().SetPosition(Vector3::LerpUnclamped(_from, _to, t));
    }
}
