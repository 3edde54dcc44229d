#pragma once
// A control the player taps. Click() runs the onClick listeners in the order they were added,
// only while the button can be clicked: its object active, the component enabled, interactable,
// and no canvas group above it making the subtree non-interactable.
// The renderer tints targetGraphic with normalColor, pressedColor while the pointer went down on
// it and is still held, or disabledColor.
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace orbit {

class Graphic;

class Button : public Component {
public:
    bool interactable = true;
    Event<> onClick;
    Graphic* targetGraphic = nullptr; // set to the object's Graphic on Awake when empty
    Color normalColor = Color::White();
    Color disabledColor = Color(0.78f, 0.78f, 0.78f, 0.5f);
    Color pressedColor = Color(0.68f, 0.68f, 0.68f, 1.0f); // a finger is on it

    // interactable and every canvas group above allows interaction.
    bool IsInteractable() const;
    // Running and IsInteractable().
    bool CanBeClicked() const;
    // Runs the listeners when CanBeClicked(); returns whether it did.
    bool Click();
    // The tint the renderer applies to targetGraphic.
    Color CurrentTint() const;

    void Awake() override;
};

} // namespace orbit
