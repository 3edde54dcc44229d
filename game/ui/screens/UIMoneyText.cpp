#include "game/ui/screens/UIMoneyText.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/CurrencyManager.h"
#include "game/core/EventManager.h"
#include "game/core/Helpers.h"

void UIMoneyText::Awake() {
    if (!_moneyText) _moneyText = GetComponent<orbit::Text>();
}

void UIMoneyText::OnEnable() {
    CurrencyManager::OnCurrencyChanged.Add(this, &UIMoneyText::OnCurrencyChanged);
    EventManager::OnLevelReset.Add(this, &UIMoneyText::SetText);
}

void UIMoneyText::OnDisable() {
    CurrencyManager::OnCurrencyChanged.Remove(this, &UIMoneyText::OnCurrencyChanged);
    EventManager::OnLevelReset.Remove(this, &UIMoneyText::SetText);
}

void UIMoneyText::Start() {
    SetText();
}

void UIMoneyText::SetText() {
    Show(Helpers::GetTextFromInt(CurrencyManager::CurrentCurrency()));
}

void UIMoneyText::OnCurrencyChanged(int amount) {
    Show(Helpers::GetTextFromInt(amount));
}

void UIMoneyText::Show(const std::string& text) {
    if (_moneyText) _moneyText->text = text;
}
