/*
 * Clicks and tints a button from the same test, its own flag plus the canvas groups above, so a
 * locked button both refuses clicks and shows disabledColor.
 */
#include "engine/ui/Button.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace orbit {

void Button::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

bool Button::IsInteractable() const {
    return interactable && CanvasGroup::IsInteractable(gameObject());
}

Color Button::CurrentTint() const {
    // Tested first, so a held button that becomes locked shows disabledColor, not pressedColor.
    if (!IsInteractable()) return disabledColor;
    return EventSystem::PressedButton() == this ? pressedColor : normalColor;
}

bool Button::CanBeClicked() const {
    return isActiveAndEnabled() && IsInteractable();
}

bool Button::Click() {
    if (!CanBeClicked()) return false;
    onClick.Invoke();
    return true;
}

} // namespace orbit
