#pragma once
// Base of the two free level controls: a UI element that binds its own click handler to the button
// widget on its object while enabled.
#include "game/ui/UIObject.h"

class UIButtonObject : public UIObject {
public:
    void OnEnable() override;  // adds OnClickButton as a click listener
    void OnDisable() override; // removes it
    virtual void OnClickButton() = 0;
};
