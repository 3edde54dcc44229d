#pragma once
// Base of every booster button: shown (enabled) it reports "<source>_offer_shown", and a tap
// reports "<source>_offer_taken" and asks AdController for a rewarded advert; the outcome
// comes back through RwCallbackFunction. On a reward the button shows its feedback text, pushes the
// next interstitial back, reports "<source>_rw_watched" and hands over to OnRwCompleted; otherwise
// it reports "<source>_rw_failed" and hands over to OnRwFailed.
//
// The callback given to AdController holds the button weakly: a result that arrives after the
// button's level was replaced reaches nothing.
#include <string>

#include "game/ui/UIObject.h"
#include "game/ui/boosters/IBooster.h"

class UIButtonsManager;

class UIRwButton : public UIObject, public IBooster {
public:
    static constexpr const char* kNoRewardFeedback = "No reward"; // shown when an advert brings nothing

    ::UIButtonsManager* uIButtonsManager = nullptr; // closes boosters and schedules their return
    std::string feedbackString;                     // shown when the reward is granted
    std::string rwSourceString;                     // analytics name: "<source>_rw_watched" ...

    // Binds OnClickButton to the Button on this object / removes every run-time listener again.
    void OnEnable() override;
    void OnDisable() override;

    // Requests the rewarded advert.
    virtual void OnClickButton();
    virtual void OnRwCompleted() = 0;
    virtual void OnRwFailed() = 0;
    // How long the booster stays away once its offer was declined; 0: it may show again at once.
    virtual float ReturnSeconds() const { return 0.0f; }

    void SendFeedback() override;

protected:
    // 1 = reward, anything else = no reward.
    void RwCallbackFunction(int val);
};
