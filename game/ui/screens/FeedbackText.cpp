#include "game/ui/screens/FeedbackText.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"

using namespace orbit;

void FeedbackText::OnEnable() {
    // A shake cut short by an earlier hide must not end this showing early.
    Tweens::Kill(transform());
    transform().SetLocalScale(Vector3(1, 1, 1));
    Transform* t = &transform();
    GameObject* object = &gameObject();
    Tweens::ShakeScale(*t, kShakeSeconds, Vector3(0.25f, 0.25f, 0.25f), 5, 90.0f, true)
        .SetEase(Ease::Linear)
        .OnComplete([object, t] {
            // A tween whose target is destroyed never completes, so both are alive here.
            object->SetActive(false);
            t->SetLocalScale(Vector3(1, 1, 1));
        });
}
