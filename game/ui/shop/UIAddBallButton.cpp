/*
 * Every call asks for the ball system controller afresh; while there is none the upgrade does not
 * apply, so the button stays not interactable.
 */
#include "game/ui/shop/UIAddBallButton.h"

#include "game/balls/BallSystemController.h"

bool UIAddBallButton::IsUpgradeApplicable() {
    BallSystemController* controller = BallSystemController::Instance();
    return controller && controller->CanAddBall();
}

void UIAddBallButton::ApplyUpgrade() {
    if (BallSystemController* controller = BallSystemController::Instance()) controller->AddBall();
}

std::int32_t UIAddBallButton::GetCurrentPrice() {
    return GetPrice(_currentButtonLevelIndex);
}

// Without a controller this still answers "FULL", since only a running merge blanks it.
const char* UIAddBallButton::BlockedCaption() const {
    const BallSystemController* controller = BallSystemController::Instance();
    return controller && controller->IsMerging() ? "" : "FULL";
}
