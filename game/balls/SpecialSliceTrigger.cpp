#include "game/balls/SpecialSliceTrigger.h"

#include "engine/GameObject.h"
#include "game/balls/BallController.h"

using namespace orbit;

void SpecialSliceTrigger::OnEnable() {
    // The copy hangs under the slot and this trigger under the copy.
    Transform* copy = transform().parent();
    Transform* slot = copy ? copy->parent() : nullptr;
    _ballController = slot ? slot->gameObject().GetComponent<BallController>() : nullptr;
}
