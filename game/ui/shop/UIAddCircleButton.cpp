/*
 * Passes the base button's test and purchase on to the ball system controller, pricing by the
 * purchases made so far.
 */
#include "game/ui/shop/UIAddCircleButton.h"

#include "game/balls/BallSystemController.h"
#include "game/core/ManagerLocator.h"
#include "game/services/HapticManager.h"

bool UIAddCircleButton::IsUpgradeApplicable() {
    BallSystemController* controller = BallSystemController::Instance();
    return controller && controller->CanAddBallCircle();
}

void UIAddCircleButton::ApplyUpgrade() {
    if (BallSystemController* controller = BallSystemController::Instance()) controller->AddBallCircle();
    // Placed here rather than in the purchase step, so a free rewarded upgrade gives the same
    // haptic feedback.
    ManagerLocator::Tell(&ManagerLocator::hapticManager, &HapticManager::PlayActionMaded);
}

std::int32_t UIAddCircleButton::GetCurrentPrice() {
    return GetPrice(_currentButtonLevelIndex);
}
