#include "game/ui/screens/UIButtonObject.h"

#include "engine/ui/Button.h"

void UIButtonObject::OnEnable() {
    // Through the virtual slot, so the subclass's tap runs.
    if (auto* button = GetComponent<orbit::Button>())
        button->onClick.Add(this, &UIButtonObject::OnClickButton);
}

void UIButtonObject::OnDisable() {
    if (auto* button = GetComponent<orbit::Button>())
        button->onClick.Remove(this, &UIButtonObject::OnClickButton);
}
