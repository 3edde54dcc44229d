/*
 * Runs an endless tween on the object's own rectangle while enabled, and undoes its movement on
 * disabling.
 */
#include "game/ui/tutorial/TutorialAnimObject.h"

#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

using namespace orbit;

void TutorialAnimObject::OnEnable() {
    RectTransform* rect = &RectTransform::Of(gameObject());
    const Vector2 rest = rect->anchoredPosition();
    offsetPos = Vector3(rest.x, rest.y, 0.0f);
    // From rest (40, -10) the target is (40, 80) with isY, otherwise (-240, -10).
    const Vector2 to = isY ? Vector2(rest.x, kTargetY) : Vector2(kTargetX, rest.y);
    // The last argument ties the tween to rect, which is how OnDisable finds it to stop it.
    Tweens::To([rect] { return rect->anchoredPosition(); },
               [rect](Vector2 v) { rect->SetAnchoredPosition(v); }, to, kMoveDuration, rect)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Restart);
}

void TutorialAnimObject::OnDisable() {
    RectTransform& rect = RectTransform::Of(gameObject());
    // Stopped too, so a hidden hint does not keep sliding off its rest position.
    Tweens::Kill(rect);
    // Without this the next OnEnable would record a mid-slide position as rest.
    rect.SetAnchoredPosition(Vector2(offsetPos.x, offsetPos.y));
}
