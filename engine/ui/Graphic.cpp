/*
 * Works out a graphic's final colour and whether a screen point hits it, taking the canvas groups
 * above into account in both.
 */
#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace orbit {

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

// Leaves out the button tint, unlike EffectiveColor.
float Graphic::EffectiveAlpha() const {
    return Mathf::Clamp01(color.a) * CanvasGroup::EffectiveAlpha(gameObject());
}

Color Graphic::EffectiveColor() const {
    Color c = color;
    if (auto* button = GetComponent<Button>(); button && button->targetGraphic == this) {
        Color tint = button->CurrentTint();
        c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
    }
    // The tint's alpha is already in c.a: an opaque graphic with tint alpha 0.5 under a group of
    // alpha 0.5 ends at 0.25.
    c.a = Mathf::Clamp01(c.a) * CanvasGroup::EffectiveAlpha(gameObject());
    return c;
}

bool Graphic::IsRaycastHit(const Vector2& screenPoint) const {
    if (!raycastTarget || !isActiveAndEnabled()) return false;
    RectTransform* rt = rectTransform();
    if (!rt || !CanvasGroup::BlocksRaycasts(gameObject())) return false;
    return RectTransform::RectangleContainsScreenPoint(*rt, screenPoint);
}

} // namespace orbit
