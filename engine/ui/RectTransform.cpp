/*
 * Works out UI rectangles on demand from anchors, pivot and size delta, recursing up through the
 * parents until a root canvas or an object without a parent rectangle ends the chain. No rectangle
 * is cached, and the position lives only in the Transform, so the anchored position is derived
 * from it at each read. Setters that can alter the rectangle go through ChangeRect, which restores
 * the anchored position and then moves the children. Screen queries refresh the root canvas, hit
 * the rectangle's plane and convert the hit to local space, where rect() can be compared with it.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"

namespace orbit {

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    return *object.AddComponent<RectTransform>();
}

// With a parent of 1080 x 1920, anchors (0,0) to (1,0), size delta (-40,100) and pivot (0.5,0),
// the size is 1040 x 100 and the corner (-520,0). The size is not clamped, so a large negative
// delta gives a negative size.
Rect RectTransform::RectFor(const Vector2& parentSize, const Vector2& anchorMin, const Vector2& anchorMax,
                            const Vector2& sizeDelta, const Vector2& pivot) {
    Vector2 size = Vector2::Scale(anchorMax - anchorMin, parentSize) + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

// For a parent rectangle from (-540,-960) to (540,960), both anchors at (1,1) give (540,960)
// whatever the pivot; anchors (0,0) to (1,1) with a centred pivot give (0,0).
Vector2 RectTransform::AnchorReference(const Rect& parentRect, const Vector2& anchorMin,
                                       const Vector2& anchorMax, const Vector2& pivot) {
    Vector2 lo = parentRect.min() + Vector2::Scale(anchorMin, parentRect.size());
    Vector2 hi = parentRect.min() + Vector2::Scale(anchorMax, parentRect.size());
    return lo + Vector2::Scale(hi - lo, pivot);
}

RectTransform* RectTransform::parentRect() const {
    Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

// The walk goes on to the top instead of stopping at the first canvas, so the last one found is
// the outermost.
Canvas* RectTransform::rootCanvas() const {
    Canvas* found = nullptr;
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}

Rect RectTransform::ParentRectInParentSpace() const {
    if (RectTransform* p = parentRect()) return p->rect();
    // An empty rectangle puts the anchor reference at zero, so without a parent rectangle the
    // anchored position equals the local position.
    return {};
}

Vector2 RectTransform::AnchorReferenceNow() const {
    return AnchorReferenceIn(ParentRectInParentSpace());
}

Rect RectTransform::rect() const {
    // A root canvas's rectangle is the screen in canvas units, whatever its stored size says.
    if (auto* canvas = GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
        Vector2 size = canvas->canvasSize();
        return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
    }
    RectTransform* p = parentRect();
    return RectInParentOfSize(p ? p->rect().size() : Vector2::Zero());
}

Vector2 RectTransform::anchoredPosition() const {
    const Vector3& local = transform().localPosition();
    return Vector2(local.x, local.y) - AnchorReferenceNow();
}

void RectTransform::SetAnchoredPosition(const Vector2& v) {
    Vector2 p = AnchorReferenceNow() + v;
    transform().SetLocalPosition({p.x, p.y, transform().localPosition().z});
}

// The anchored position and old rectangle must be read before the change, because both depend on
// the fields it overwrites. With a centred parent 1000 wide, moving both x anchors from 0.5 to 1
// shifts the reference from 0 to 500, so a local x of 20 becomes 520.
template <class Change> void RectTransform::ChangeRect(Change change) {
    Vector2 keep = anchoredPosition();
    Rect before = rect();
    change();
    SetAnchoredPosition(keep);
    Rect after = rect();
    if (after != before) ReflowChildren(transform(), before, after);
}

// Both rectangles are passed in because the node's own rect() already gives the new one here,
// while the children still stand at their old positions. If a centred parent widens from 200 to
// 400, a child anchored to its right edge at local x 90 moves to 190.
void RectTransform::ReflowChildren(Transform& node, const Rect& oldRect, const Rect& newRect) {
    for (Transform* child : node.children()) {
        auto* rt = child->gameObject().GetComponent<RectTransform>();
        if (!rt) continue; // no rectangle: nothing below anchors to this one
        Vector3 local = child->localPosition();
        Vector2 anchored = Vector2(local.x, local.y) - rt->AnchorReferenceIn(oldRect);
        Vector2 moved = rt->AnchorReferenceIn(newRect) + anchored;
        child->SetLocalPosition({moved.x, moved.y, local.z});
        Rect childOld = rt->RectInParentOfSize(oldRect.size());
        Rect childNew = rt->RectInParentOfSize(newRect.size());
        // A child whose rectangle is unchanged carries its subtree along through the Transform, so
        // the recursion can stop there.
        if (childOld != childNew) ReflowChildren(*child, childOld, childNew);
    }
}

void RectTransform::SetAnchorMin(const Vector2& v) {
    ChangeRect([&] { _anchorMin = v; });
}

void RectTransform::SetAnchorMax(const Vector2& v) {
    ChangeRect([&] { _anchorMax = v; });
}

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    ChangeRect([&] {
        _anchorMin = min;
        _anchorMax = max;
    });
}

void RectTransform::SetPivot(const Vector2& v) {
    ChangeRect([&] { _pivot = v; });
}

void RectTransform::SetSizeDelta(const Vector2& v) {
    ChangeRect([&] { _sizeDelta = v; });
}

void RectTransform::Stretch() {
    ChangeRect([&] {
        _anchorMin = {0, 0};
        _anchorMax = {1, 1};
        _pivot = {0.5f, 0.5f};
        _sizeDelta = {0, 0};
    });
    // ChangeRect kept the old offset, which would leave the filled rectangle off centre.
    SetAnchoredPosition({0, 0});
}

// Solves RectFor for the size delta: in a parent 1000 wide, anchors 0.25 to 0.75 cover 500, so a
// requested 600 gives a delta of 100.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    RectTransform* p = parentRect();
    Vector2 parentSize = p ? p->rect().size() : Vector2::Zero();
    Vector2 delta = _sizeDelta;
    if (axis == Axis::Horizontal) {
        delta.x = size - (_anchorMax.x - _anchorMin.x) * parentSize.x;
    } else {
        delta.y = size - (_anchorMax.y - _anchorMin.y) * parentSize.y;
    }
    SetSizeDelta(delta);
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    // Refreshed before the rectangle and transform are read, so both reflect the same layout.
    if (Canvas* canvas = rootCanvas()) canvas->Refresh();
    Rect r = rect();
    const Transform& t = transform();
    corners[0] = t.TransformPoint({r.xMin(), r.yMin(), 0});
    corners[1] = t.TransformPoint({r.xMin(), r.yMax(), 0});
    corners[2] = t.TransformPoint({r.xMax(), r.yMax(), 0});
    corners[3] = t.TransformPoint({r.xMax(), r.yMin(), 0});
}

// A rotated rectangle gets its enclosing box: 100 x 100 turned by 45 degrees in the plane yields
// about 141 x 141.
Rect RectTransform::GetWorldRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

Rect RectTransform::GetCanvasRect() const {
    Rect world = GetWorldRect();
    Canvas* canvas = rootCanvas();
    if (!canvas) return world;
    // Read after GetWorldRect, which has refreshed the canvas. At a factor of 0.5, 540 pixels
    // become 1080 units.
    float s = canvas->scaleFactor();
    return {world.x / s, world.y / s, world.width / s, world.height / s};
}

namespace {
// Where the line through `origin` along `direction` meets the plane of `t` (its local z = 0).
bool HitPlane(const Transform& t, const Vector3& origin, const Vector3& direction, Vector3& hit) {
    Vector3 normal = t.rotation() * Vector3::Forward();
    float denom = Vector3::Dot(normal, direction);
    // A line nearly parallel to the plane has no usable crossing; `hit` stays untouched.
    if (std::fabs(denom) < 1e-6f) return false;
    // The distance may be negative, so planes behind the origin count too. The path without a
    // camera relies on this for a canvas at negative z.
    float d = Vector3::Dot(normal, t.position() - origin) / denom;
    hit = origin + direction * d;
    return true;
}

bool UnderScreenSpaceCanvas(const RectTransform& rect) {
    return rect.rootCanvas() != nullptr;
}
} // namespace

bool RectTransform::ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                       const Camera* camera, Vector3& worldPoint) {
    if (Canvas* canvas = rect.rootCanvas()) canvas->Refresh();
    if (camera) {
        Ray ray = camera->ScreenPointToRay(screenPoint);
        Vector3 hit;
        if (!HitPlane(rect.transform(), ray.origin, ray.direction, hit)) return false;
        // A plane behind the camera is not seen through it.
        if (Vector3::Dot(hit - ray.origin, ray.direction) < 0.0f) return false;
        worldPoint = hit;
        return true;
    }
    return HitPlane(rect.transform(), {screenPoint.x, screenPoint.y, 0.0f}, Vector3::Forward(), worldPoint);
}

bool RectTransform::ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                       const Camera* camera, Vector2& localPoint) {
    Vector3 world;
    const Camera* used = UnderScreenSpaceCanvas(rect) ? nullptr : camera;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, used, world)) return false;
    Vector3 scale = rect.transform().lossyScale();
    // A flattened axis cannot be inverted, so an element scaled to zero contains no screen point.
    if (std::fabs(scale.x) < 1e-9f || std::fabs(scale.y) < 1e-9f) return false;
    Vector3 local = rect.transform().InverseTransformPoint(world);
    localPoint = {local.x, local.y};
    return true;
}

// Passes no camera, so the point's x and y are taken directly as world coordinates, even for a
// rectangle outside a canvas.
bool RectTransform::RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, nullptr, local)) return false;
    return rect.rect().Contains(local);
}

} // namespace orbit
