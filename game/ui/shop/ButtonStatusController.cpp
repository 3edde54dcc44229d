/*
 * Relies on being told about changes only, as UIInGameButton does by comparing with oldStatus,
 * which starts true to match a count of 0.
 */
#include "game/ui/shop/ButtonStatusController.h"

#include "game/core/ManagerLocator.h"
#include "game/services/InterstitialController.h"

void ButtonStatusController::OnButtonDisabled() {
    ++disabledButtonCount;
    if (disabledButtonCount == buttonAmount) isTriggerable = true;
}

void ButtonStatusController::OnButtonEnabled() {
    // Read before the count drops, since only the first enabling after arming makes the request.
    const bool wasTriggerable = isTriggerable;
    --disabledButtonCount;
    if (!wasTriggerable) return;
    ManagerLocator::Tell(&ManagerLocator::interstitialController,
                         &InterstitialController::TriggerInterstitial, true);
    isTriggerable = false;
}
