/*
 * Routes the base button's test and purchase to the ball system controller, and adds a check at
 * enabling that can hide the button.
 */
#include "game/ui/shop/UIAddSystemButton.h"

#include "engine/GameObject.h"
#include "game/balls/BallSystemController.h"

bool UIAddSystemButton::IsUpgradeApplicable() {
    BallSystemController* controller = BallSystemController::Instance();
    return controller && controller->CanAddBallSystem();
}

void UIAddSystemButton::ApplyUpgrade() {
    if (BallSystemController* controller = BallSystemController::Instance()) controller->AddNewBallSystem();
}

std::int32_t UIAddSystemButton::GetCurrentPrice() {
    return GetPrice(_currentButtonLevelIndex);
}

void UIAddSystemButton::OnEnable() {
    UIInGameButton::OnEnable();
    BallSystemController* controller = BallSystemController::Instance();
    // Comes after the base has joined its events, so that leaving them in OnDisable follows
    // joining; a missing controller hides the button too.
    if (!controller || !controller->IsMultipleSystem()) gameObject().SetActive(false);
}
