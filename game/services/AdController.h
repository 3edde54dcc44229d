#pragma once
// The game's only gateway to adverts: the banner once the publisher layer is ready, interstitials
// when the pacing asks, rewarded adverts for booster buttons with the outcome handed back through
// the callback the button passed (1 = reward, 0 = none). `testMode` or the stored "Ads_Status" = 1
// switch display off: no banner, no interstitial, every rewarded request granted at once.
//
// One live controller survives scene loads; a second one destroys its own object on creation.
// While an advert is on screen the game is paused (time scale 0, audio paused).
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/HeldEvent.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "game/services/AdvertisingTypes.h"

class AdController : public orbit::Component {
public:
    // The rewarded callback: 1 = watched to the end, grant the reward; 0 = no reward.
    using AdsCallDelegate = std::function<void(std::int32_t)>;

    static constexpr const char* kAdsStatusKey = "Ads_Status";
    static constexpr const char* kDefaultAppKey = "1a2b3c4d5"; // nine lowercase hex digits

    static AdController* Instance() { return _instance.get().Get(); }

    // True when the banner shows (its frame should show too), false when the adverts are switched
    // off. The banner frame lives in the user interface, which listens.
    static inline orbit::HeldEvent<bool> OnBannerShown;

    bool testMode = false; // configuration; never changed at run time

    void Awake() override;
    void Update() override; // drives the publisher layer's advert clock in real time

    void ShowAds(AdvertisingTypes adsTypes, AdsCallDelegate adsAfterMethod, const std::string& source = {});
    void ShowInterstitialAndBannerAds(AdvertisingTypes adsTypes);
    bool IsRewardedVideoAvailable() const;
    void DisableAllAds();
    void OnBannerLoaded();

    // The application key handed to the publisher layer on creation (configuration, set before
    // the controller wakes).
    const std::string& appKey() const { return _appKey; }
    void SetAppKey(std::string appKey) { _appKey = std::move(appKey); }
    bool initialized() const { return _initialized; }

private:
    void SDKInitialized();
    void RewardedAdResultCallback(int result);
    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdClosedEvent();
    void InterstitialVideoAdOpenedEvent();
    void InterstitialVideoAdClosedEvent();
    void PauseGame();
    void ResumeGame();
    bool AdsSwitchedOff() const;

    bool _initialized = false;
    static inline orbit::HeldValue<orbit::Ref<AdController>> _instance;
    static inline orbit::HeldValue<AdsCallDelegate> _setAdsReward; // callback of the latest rewarded request
    std::string _appKey = kDefaultAppKey;
};
