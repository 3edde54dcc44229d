#pragma once
// A second layout of a UI object for screens wider than tall.
//
// The builders lay a screen out for portrait; an object that sits elsewhere when the phone is held
// sideways (or in a desktop window) gets a LandscapePose holding both layouts. Its root canvas puts
// every pose of its tree in place whenever the screen turns, before anything reads the layout, so
// both layouts keep following their anchors as the window changes size.
#include "engine/Component.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace orbit {

class RectTransform;

// Everything that places a rectangle in its parent.
struct RectPose {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 anchoredPosition;
    float scale = 1.0f;

    // Both anchors at one point of the parent, the pivot in the middle.
    static RectPose At(Vector2 anchor, Vector2 size, Vector2 position = {}, float scale = 1.0f);
    static RectPose Of(const RectTransform& rect);
    void ApplyTo(RectTransform& rect) const;
};

class LandscapePose : public Component {
public:
    RectPose portrait;
    RectPose landscape;

    // Gives `object` its landscape layout; the one it has now is the portrait layout. Put in place
    // at once when the screen is already wider than tall.
    static LandscapePose& Set(GameObject& object, const RectPose& landscape);

    void Apply(bool wide) const;
};

} // namespace orbit
