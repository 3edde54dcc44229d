/*
 * Sells the level win at a price looked up at each enabling, not computed from the button level.
 */
#include "game/ui/shop/UINextLevelButton.h"

#include "engine/GameObject.h"
#include "game/core/EventManager.h"
#include "game/core/Helpers.h"
#include "game/level/LevelManager.h"

void UINextLevelButton::OnEnable() {
    // Must come first: the base initialisation evaluates the button at once and would compare the
    // money with the old price.
    SetPrice();
    UIInGameButton::OnEnable();
}

void UINextLevelButton::SetPrice() {
    price = LevelManager::TargetPrice(LevelManager::GetCurrentLevel());
}

// BuyUpgrade calls this before charging the price.
void UINextLevelButton::ApplyUpgrade() {
    if (OnNextLevelClicked.HasSubscribers()) OnNextLevelClicked.Invoke();
    if (EventManager::OnLevelWin.HasSubscribers()) EventManager::OnLevelWin.Invoke();
}

void UINextLevelButton::OnButtonEnabled() {
    if (lockImage) lockImage->SetActive(false);
}

void UINextLevelButton::OnButtonDisabled() {
    if (lockImage) lockImage->SetActive(true);
}

// With the switch off, the active state is left as it stands.
void UINextLevelButton::CheckButton() {
    if (!Helpers::IsLevelSystemSwitchOn()) return;
    gameObject().SetActive(!Helpers::NextLevelFreeAvailable());
}
