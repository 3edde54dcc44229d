#include "game/ui/boosters/UIRwButton.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/EventManager.h"
#include "game/core/ManagerLocator.h"
#include "game/services/AdController.h"
#include "game/services/EventController.h"
#include "game/services/InterstitialController.h"

using namespace orbit;

void UIRwButton::OnEnable() {
    if (Button* button = GetComponent<Button>()) button->onClick.Add(this, &UIRwButton::OnClickButton);
    // A button shown while its scene is still being built has no source yet and offers nothing.
    if (!rwSourceString.empty())
        ManagerLocator::Tell(&ManagerLocator::eventManager, &EventController::SendOfferShown, rwSourceString);
}

void UIRwButton::OnDisable() {
    // Pairs with the Add in OnEnable, which runs on every opening. It also drops run-time
    // listeners that other code put on the same Button.
    if (Button* button = GetComponent<Button>()) button->onClick.RemoveAllListeners();
}

void UIRwButton::OnClickButton() {
    AdController* ads = AdController::Instance();
    if (!ads) return;
    ManagerLocator::Tell(&ManagerLocator::eventManager, &EventController::SendOfferTaken, rwSourceString);
    // Held weakly: the result may come back after this button's level was replaced.
    const Ref<UIRwButton> self(this);
    ads->ShowAds(AdvertisingTypes::Rewarded,
                 [self](std::int32_t val) {
                     if (UIRwButton* button = self.Get()) button->RwCallbackFunction(val);
                 },
                 {});
}

void UIRwButton::SendFeedback() {
    if (EventManager::OnVisualFeedback.HasSubscribers())
        EventManager::OnVisualFeedback.Invoke(feedbackString);
}

void UIRwButton::RwCallbackFunction(int val) {
    if (val == 1) {
        if (EventManager::OnRewardedAdvertWatched.HasSubscribers())
            EventManager::OnRewardedAdvertWatched.Invoke();
        SendFeedback();
        ManagerLocator::Tell(&ManagerLocator::interstitialController, &InterstitialController::OnRwWatched);
        ManagerLocator::Tell(&ManagerLocator::eventManager, &EventController::SendRwWatched, rwSourceString);
        OnRwCompleted();
    } else {
        // A skipped or failed advert says so, rather than leaving the player to guess.
        if (EventManager::OnVisualFeedback.HasSubscribers())
            EventManager::OnVisualFeedback.Invoke(kNoRewardFeedback);
        ManagerLocator::Tell(&ManagerLocator::eventManager, &EventController::SendRwFailed, rwSourceString);
        OnRwFailed();
    }
}
