#pragma once
// The priced button that pays the level's target price and so wins the level.
#include "engine/HeldEvent.h"
#include "game/ui/shop/UIInGameButton.h"

namespace orbit {
class GameObject;
}

class UINextLevelButton : public UIInGameButton {
public:
    static inline orbit::HeldEvent<> OnNextLevelClicked; // raised when the target price is paid

    orbit::GameObject* lockImage = nullptr; // shown while the button cannot be bought
    int price = 3;                          // the current level's target price, set when enabled

    void OnEnable() override; // SetPrice, then the base initialisation
    void SetPrice();
    std::int32_t GetCurrentPrice() override { return price; }
    bool IsUpgradeApplicable() override { return true; }
    void ApplyUpgrade() override;     // OnNextLevelClicked, then OnLevelWin
    void OnButtonEnabled() override;  // hides the lock (no free offer for this button)
    void OnButtonDisabled() override; // shows the lock
    // In the level system: inactive while the next level can be entered for free, active otherwise.
    void CheckButton();
};
