#pragma once
// Raises the ring level of the next ball system below the top level. Prices grow geometrically from
// the last price charged, kept under the one global key "LastIncomePrice".
#include "game/ui/shop/UIInGameButton.h"

class UIIncomeButton : public UIInGameButton {
public:
    static constexpr const char* kLastIncomePriceKey = "LastIncomePrice";

    std::int32_t priceBefore = 0; // price of the last income purchase; 0 before the first

    bool IsUpgradeApplicable() override;
    void ApplyUpgrade() override;
    std::int32_t GetCurrentPrice() override;
    const char* BlockedCaption() const override { return "MAX"; }
    bool PricedWhileBlocked() const override { return false; }
    // Apply, pay, remember the price paid, count; no analytics event.
    void BuyUpgrade() override;

    void OnEnable() override;  // base initialisation, then priceBefore from storage
    void OnDisable() override; // base shut-down, then stores priceBefore
};
