#pragma once
// Layout of a UI object inside its parent's rectangle, as an editor lays it out.
//
// Every UI object carries one (add it right after creating the object, before its children).
// The rectangle is computed from the parent's rectangle every time it is asked for:
//   anchorMin/anchorMax  corners of the anchor box, as fractions of the parent rectangle
//                        (equal: a fixed point; different: the side stretches with the parent)
//   sizeDelta            size added to the anchor box's size (the size itself when anchors meet)
//   pivot                the point of the own rectangle (fractions) the position refers to
//   anchoredPosition     the pivot's offset from the anchor reference point, that is the point
//                        at the fraction `pivot` between the two anchor corners
// Units are canvas units (the canvas's reference resolution, 1080 x 1920 portrait, scaled to the
// screen by the Canvas). The object's Transform holds the same position: its local position is
// the pivot relative to the parent's pivot, so changing either is seen by the other, and the world
// position of a UI object under a screen-space canvas is its pivot in screen pixels.
// Setting anchors or pivot keeps the anchored position (the rectangle moves), as editors do, and
// every change of a rectangle keeps its children's anchored positions (they follow their anchors).
// Adding a RectTransform keeps the object's current local position.
#include "engine/Component.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/ui/Rect.h"

namespace orbit {

class Camera;
class Canvas;

class RectTransform final : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    // The object's RectTransform, added when missing (for builders and tools).
    static RectTransform& Of(GameObject& object);

    const Vector2& anchorMin() const { return _anchorMin; }
    const Vector2& anchorMax() const { return _anchorMax; }
    const Vector2& pivot() const { return _pivot; }
    const Vector2& sizeDelta() const { return _sizeDelta; }
    Vector2 anchoredPosition() const;
    void SetAnchorMin(const Vector2& v);
    void SetAnchorMax(const Vector2& v);
    void SetAnchors(const Vector2& min, const Vector2& max);
    void SetPivot(const Vector2& v);
    void SetSizeDelta(const Vector2& v);
    void SetAnchoredPosition(const Vector2& v);
    // Fills the parent completely (anchors 0..1, no size delta, centred).
    void Stretch();
    // Changes sizeDelta so that the rectangle gets `size` along the axis with the present anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in the object's own space (the pivot at the origin), canvas units.
    Rect rect() const;
    // The four corners in world space (screen pixels under a screen-space canvas): bottom-left,
    // top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 corners[4]) const;
    // Bounds of the world corners: screen pixels, origin bottom-left.
    Rect GetWorldRect() const;
    // The same rectangle in the root canvas's units, origin at the canvas's bottom-left corner.
    Rect GetCanvasRect() const;

    RectTransform* parentRect() const;
    // The outermost canvas above (or on) this object, or null.
    Canvas* rootCanvas() const;

    // Screen point to a point of the rectangle's own space (the space of rect()). Under a
    // screen-space canvas the camera is not needed and is ignored, since such canvases are laid out
    // in screen pixels; elsewhere the camera's ray meets the rectangle's plane. False when the
    // ray misses the plane.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                   const Camera* camera, Vector2& localPoint);
    // Screen point to a world point on the rectangle's plane: with a camera, where that camera's
    // ray through the point meets the plane (so a 3D point seen under the UI element); without,
    // the point of the canvas's pixel space. False when the ray misses the plane.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                   const Camera* camera, Vector3& worldPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint);

    // Layout maths, shared with Canvas's re-layout after a change of screen size.
    static Rect RectFor(const Vector2& parentSize, const Vector2& anchorMin, const Vector2& anchorMax,
                        const Vector2& sizeDelta, const Vector2& pivot);
    static Vector2 AnchorReference(const Rect& parentRect, const Vector2& anchorMin, const Vector2& anchorMax,
                                   const Vector2& pivot);
    Rect RectInParentOfSize(const Vector2& parentSize) const {
        return RectFor(parentSize, _anchorMin, _anchorMax, _sizeDelta, _pivot);
    }
    Vector2 AnchorReferenceIn(const Rect& parentRect) const {
        return AnchorReference(parentRect, _anchorMin, _anchorMax, _pivot);
    }

    // Moves the children of `node` so that they keep their anchored positions while node's
    // rectangle (in its own space) changes from oldRect to newRect; recurses into stretched ones.
    static void ReflowChildren(Transform& node, const Rect& oldRect, const Rect& newRect);

private:
    template <class Change> void ChangeRect(Change change);
    Rect ParentRectInParentSpace() const;
    Vector2 AnchorReferenceNow() const;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100.0f, 100.0f};
};

} // namespace orbit
