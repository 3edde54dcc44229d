#pragma once
// Counts the priced buttons that cannot be bought right now. After a moment when none could be
// bought, the first button that becomes buyable again asks for one in-level interstitial.
#include "engine/Component.h"

class ButtonStatusController : public orbit::Component {
public:
    int buttonAmount = 6;        // watched buttons: the five upgrades and the next-level button
    int disabledButtonCount = 0; // watched buttons not interactable at present
    bool isTriggerable = false;  // armed while every watched button is not interactable

    void OnButtonEnabled();  // a watched button has become interactable
    void OnButtonDisabled(); // a watched button has stopped being interactable
};
