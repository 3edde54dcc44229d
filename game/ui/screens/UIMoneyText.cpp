/*
 * Keeps the money label in step with the balance. Currency changes go through OnCurrencyChanged,
 * which may bump the label, while Start and level resets go through SetText, which rereads the
 * balance without a bump.
 */
#include "game/ui/screens/UIMoneyText.h"

#include "engine/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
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
    _shownAmount = CurrencyManager::CurrentCurrency();
    Show(_shownAmount);
}

void UIMoneyText::OnCurrencyChanged(int amount) {
    // Compared before _shownAmount is overwritten: going from 100 to 150 bumps, going from 150 to
    // 120 does not.
    if (amount > _shownAmount) Bump();
    _shownAmount = amount;
    Show(amount);
}

void UIMoneyText::Bump() {
    // A little jump each time the money grows, so income is seen where it lands.
    orbit::Transform& t = transform();
    // The running tween is stopped and the scale set outright, so quick gains restart the jump at
    // 1.15 instead of piling up.
    orbit::Tweens::Kill(t);
    t.SetLocalScale(orbit::Vector3::One() * kBumpScale);
    orbit::Tweens::Scale(t, 1.0f, kBumpSeconds).SetEase(orbit::Ease::OutQuad);
}

void UIMoneyText::Show(int amount) {
    if (_moneyText) Helpers::SetTextFromInt(_moneyText->text, amount);
}
