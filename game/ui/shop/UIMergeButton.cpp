/*
 * Forwards the test and the merge to the ball system controller and prices the merge with the base
 * formula.
 */
#include "game/ui/shop/UIMergeButton.h"

#include "game/balls/BallSystemController.h"
#include "game/core/ManagerLocator.h"
#include "game/services/HapticManager.h"

bool UIMergeButton::IsUpgradeApplicable() {
    BallSystemController* controller = BallSystemController::Instance();
    return controller && controller->CanMergeBalls();
}

// The haptic is requested even when no controller exists, and for free rewarded upgrades too.
void UIMergeButton::ApplyUpgrade() {
    if (BallSystemController* controller = BallSystemController::Instance()) controller->MergeBalls();
    ManagerLocator::Tell(&ManagerLocator::hapticManager, &HapticManager::PlayActionMaded);
}

// With base 10, increment 5 and ratio 2, level 2 costs 10 + 2*5 + 2*3 = 26.
std::int32_t UIMergeButton::GetCurrentPrice() {
    return GetPrice(_currentButtonLevelIndex);
}

const char* UIMergeButton::BlockedCaption() const {
    const BallSystemController* controller = BallSystemController::Instance();
    return controller && controller->IsMerging() ? "" : "NO MATCH";
}
