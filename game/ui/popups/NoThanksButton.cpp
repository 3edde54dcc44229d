/*
 * Each enable looks up the first child, binds the tap handler to its button widget and starts the
 * delay that shows it; disabling takes the handler off again.
 */
#include "game/ui/popups/NoThanksButton.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "game/ui/UIObject.h"

using namespace orbit;

void NoThanksButton::OnEnable() {
    Transform& self = transform();
    button = self.childCount() > 0 ? &self.GetChild(0)->gameObject() : nullptr;
    // Without a child there is nothing to tap, so neither the listener nor the delay is set up.
    if (!button) return;
    if (Button* widget = button->GetComponent<Button>())
        widget->onClick.Add(this, &NoThanksButton::OnClickNoThanks);
    StartCoroutine(OpenButton());
}

void NoThanksButton::OnDisable() {
    if (!button) return;
    if (Button* widget = button->GetComponent<Button>())
        widget->onClick.Remove(this, &NoThanksButton::OnClickNoThanks);
}

void NoThanksButton::OnClickNoThanks() {
    if (uiObjectToClose) uiObjectToClose->Close();
}

Routine NoThanksButton::OpenButton() {
    co_await WaitForSeconds(openAfterSeconds);
    if (button) button->SetActive(true);
}
