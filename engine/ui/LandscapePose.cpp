/*
 * Copies a rectangle's layout out of its RectTransform and back, so that an object can hold two
 * layouts and switch between them. Set records both and applies the one that fits the canvas at
 * once; Apply can then be repeated at every turn of the screen.
 */
#include "engine/ui/LandscapePose.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace orbit {

RectPose RectPose::At(Vector2 anchor, Vector2 size, Vector2 position, float scale) {
    RectPose pose;
    pose.anchorMin = pose.anchorMax = anchor;
    pose.sizeDelta = size;
    pose.anchoredPosition = position;
    pose.scale = scale;
    return pose;
}

RectPose RectPose::Of(const RectTransform& rect) {
    RectPose pose;
    pose.anchorMin = rect.anchorMin();
    pose.anchorMax = rect.anchorMax();
    pose.pivot = rect.pivot();
    pose.sizeDelta = rect.sizeDelta();
    pose.anchoredPosition = rect.anchoredPosition();
    // One number stands for the whole scale: x is read here, and ApplyTo writes it to x and y.
    pose.scale = rect.transform().localScale().x;
    return pose;
}

void RectPose::ApplyTo(RectTransform& rect) const {
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(sizeDelta);
    rect.SetAnchoredPosition(anchoredPosition);
    rect.transform().SetLocalScale({scale, scale, 1.0f});
}

LandscapePose& LandscapePose::Set(GameObject& object, const RectPose& landscape) {
    RectTransform& rect = RectTransform::Of(object);
    auto* pose = object.GetComponent<LandscapePose>();
    // Portrait is captured only when the component is first added. On a later call the object may
    // already stand in its landscape layout, which would overwrite the portrait one.
    if (!pose) {
        pose = object.AddComponent<LandscapePose>();
        pose->portrait = RectPose::Of(rect);
    }
    pose->landscape = landscape;
    if (Canvas* canvas = rect.rootCanvas()) pose->Apply(canvas->wide());
    return *pose;
}

void LandscapePose::Apply(bool wide) const {
    (wide ? landscape : portrait).ApplyTo(RectTransform::Of(gameObject()));
}

} // namespace orbit
