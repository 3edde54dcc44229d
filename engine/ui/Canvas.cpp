/*
 * Fits a UI tree to the screen by scaling the root transform and reflowing the children when the
 * size in canvas units changes. Refresh, in the header, compares the current inputs with _seen and
 * calls RefreshLayout only when they differ or nothing is laid out yet. RefreshLayout keeps the
 * screen and scale it used, which canvasSize reads back and the next layout takes as its old size.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/ui/LandscapePose.h"
#include "engine/ui/RectTransform.h"

namespace orbit {

namespace {
// The rectangle is relative to the pivot: size 1080 x 1920 with pivot (0.5, 0.5) gives (-540,
// -960, 1080, 1920).
Rect RootRect(const Vector2& size, const Vector2& pivot) {
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

} // namespace

float Canvas::ComputeScaleFactor(const Vector2& screenSize, const Vector2& reference, ScreenMatchMode mode,
                                 float match) {
    // Without this an empty screen would give a scale of 0, and canvasSize divides by the scale.
    if (reference.x <= 0.0f || reference.y <= 0.0f || screenSize.x <= 0.0f || screenSize.y <= 0.0f)
        return 1.0f;
    float sx = screenSize.x / reference.x;
    float sy = screenSize.y / reference.y;
    switch (mode) {
    case ScreenMatchMode::Expand:
        return Mathf::Min(sx, sy);
    case ScreenMatchMode::Shrink:
        return Mathf::Max(sx, sy);
    case ScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    float t = Mathf::Clamp01(match);
    // Blending logarithms lets opposite ratios cancel: sx 0.5 and sy 2 at match 0.5 blend -1 and 1
    // to 0, a scale of 1, where a plain average would give 1.25.
    return std::exp2(Mathf::LerpUnclamped(std::log2(sx), std::log2(sy), t));
}

Vector2 Canvas::TurnedReference(const Vector2& screenSize, const Vector2& reference, bool turn) {
    // A square screen counts as not wide, so it keeps a portrait reference.
    const bool turned = (screenSize.x > screenSize.y) != (reference.x > reference.y);
    return turn && turned ? Vector2(reference.y, reference.x) : reference;
}

float Canvas::DefaultScaleFactor(const Vector2& screenSize) {
    const Vector2 reference = TurnedReference(screenSize, {kReferenceWidth, kReferenceHeight}, true);
    return ComputeScaleFactor(screenSize, reference, ScreenMatchMode::Expand, 0.0f);
}

float Canvas::scaleFactor() const {
    Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    return ComputeScaleFactor(screen, ReferenceFor(screen), screenMatchMode, matchWidthOrHeight);
}

Vector2 Canvas::canvasSize() const {
    // Between a change of screen and the next Refresh, the tree is still laid out for the old one.
    if (_laidOut) return _layoutScreen / _layoutScale;
    Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    return screen / scaleFactor();
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* found = this;
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}

RectTransform& Canvas::rectTransform() {
    return RectTransform::Of(gameObject());
}

void Canvas::Awake() {
    RectTransform::Of(gameObject());
    Refresh();
}

void Canvas::RefreshLayout() {
    const Inputs inputs = Now();
    if (!isRootCanvas()) return;
    Vector2 screen(static_cast<float>(inputs.width), static_cast<float>(inputs.height));
    float s = scaleFactor();
    if (s == s) _seen = inputs; // a NaN scale never compares equal: lay out again next time, as before
    // Inputs can change without moving the scale, such as the match value under Expand; _seen is
    // already updated, so the next Refresh stops at its comparison.
    if (_laidOut && screen == _layoutScreen && s == _layoutScale) return;
    RectTransform& rt = rectTransform();
    Vector2 newSize = screen / s;
    if (_laidOut) {
        Vector2 oldSize = _layoutScreen / _layoutScale;
        // Going from 1080 x 1920 to 540 x 960 halves the scale but still leaves 1080 x 1920 units,
        // so only the root pose changes.
        if (oldSize != newSize)
            RectTransform::ReflowChildren(transform(), RootRect(oldSize, rt.pivot()),
                                          RootRect(newSize, rt.pivot()));
    }
    _laidOut = true;
    _layoutScreen = screen;
    _layoutScale = s;
    // World space below the canvas is screen pixels: the pivot sits at its fraction of the screen.
    transform().SetLocalPosition({screen.x * rt.pivot().x, screen.y * rt.pivot().y, 0.0f});
    transform().SetLocalRotation(Quaternion::Identity());
    transform().SetLocalScale({s, s, 1.0f});
    const bool wide = turnWithScreen && screen.x > screen.y;
    // _wide starts false, so a first layout on an upright screen applies no pose.
    if (wide != _wide) {
        _wide = wide;
        TurnPoses();
    }
}

void Canvas::TurnPoses() {
    // Parents first (the walk's order): a child's pose is taken inside its parent's new rectangle.
    for (LandscapePose* pose : gameObject().GetComponentsInChildren<LandscapePose>(true))
        pose->Apply(_wide);
}

} // namespace orbit
