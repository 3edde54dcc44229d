#include "game/ui/shop/UIIncomeButton.h"

#include "game/core/ManagerLocator.h"
#include "game/services/EventController.h"

#include <cmath>
#include <limits>

#include "game/balls/BallSystemController.h"
#include "game/core/CurrencyManager.h"
#include "platform/StoredSettings.h"

using orbit::platform::StoredSettings;

bool UIIncomeButton::IsUpgradeApplicable() {
    BallSystemController* controller = BallSystemController::Instance();
    return controller && controller->CanIncreaseBallCircleLevel();
}

void UIIncomeButton::ApplyUpgrade() {
    if (BallSystemController* controller = BallSystemController::Instance())
        controller->IncreaseBallCircleLevel();
}

std::int32_t UIIncomeButton::GetCurrentPrice() {
    if (_currentButtonLevelIndex == 0) return _priceBase;
    // Two statements so the product is rounded to single precision before the sum.
    const float product = _expRatio * static_cast<float>(priceBefore);
    // With an increment of 10, a ratio of 1.5 and 100 paid last time, this gives 160.
    const float p = static_cast<float>(_incrementValue) + product;
    // Tested before the cast, since converting NaN or a float outside the int32 range is
    // undefined; 2147483648 is 2^31, one past the largest int32.
    if (std::isnan(p)) return 0;
    if (p >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
    if (p <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(p);
}

void UIIncomeButton::BuyUpgrade() {
    ApplyUpgrade();
    CurrencyManager::SpendCurrency(GetCurrentPrice());
    // Neither the level nor priceBefore has moved yet: this is the price just charged.
    priceBefore = GetCurrentPrice();
    RaiseButtonLevel();
    // Reported like every other upgrade: without it no one could tell what income purchases do.
    ManagerLocator::Tell(&ManagerLocator::eventManager, &EventController::SendUpgradeButtonEvent, eventName,
                         _currentButtonLevelIndex);
    EvaluateAfterPurchase();
}

void UIIncomeButton::OnEnable() {
    UIInGameButton::OnEnable();
    priceBefore = StoredSettings::GetInt(kLastIncomePriceKey, 0);
}

void UIIncomeButton::OnDisable() {
    UIInGameButton::OnDisable();
    StoredSettings::SetInt(kLastIncomePriceKey, priceBefore);
}
