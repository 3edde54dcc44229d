#pragma once
// Base of every drawn UI element (Image, Text). The renderer draws a graphic's RectTransform
// rectangle with color times the tint of a Button that targets it, and alpha times the canvas
// groups above (see CanvasGroup).
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Vector2.h"

namespace orbit {

class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true; // false: taps pass through it

    // The object's RectTransform (null when the object has none, which draws nothing).
    RectTransform* rectTransform() const;
    // color times the tint of a button on this object that targets this graphic, with the alpha
    // of the canvas groups above applied: what the renderer draws.
    Color EffectiveColor() const;
    float EffectiveAlpha() const;
    // Running, a raycast target, not under a group that lets taps through, and containing the
    // screen point (in the plane of its rectangle).
    bool IsRaycastHit(const Vector2& screenPoint) const;
};

} // namespace orbit
