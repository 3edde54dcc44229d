#pragma once
// The decline control of a pop-up: its first child, shown `openAfterSeconds` seconds of game time
// after the pop-up opens; a tap closes `uiObjectToClose`. It never hides the child itself.
#include "engine/Component.h"
#include "engine/Routine.h"

namespace orbit {
class GameObject;
}
class UIObject;

class NoThanksButton : public orbit::Component {
public:
    float openAfterSeconds = 3.0f;       // delay before the control shows
    UIObject* uiObjectToClose = nullptr; // as a rule the pop-up that holds the control
    orbit::GameObject* button = nullptr; // the first child, taken when enabled

    void OnEnable() override;
    void OnDisable() override;
    void OnClickNoThanks();

private:
    orbit::Routine OpenButton();
};
