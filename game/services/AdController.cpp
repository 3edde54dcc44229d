/*
 * Connects the publisher layer's advert events to the game. The first controller to wake registers
 * itself, survives scene loads and subscribes to the layer. After that, the layer's callbacks load
 * and show the banner, hand out rewarded results, and pause or resume the game around full-screen
 * adverts. Callers ask for banners and interstitials through one method and for rewarded adverts
 * through another, which keeps the caller's callback in shared storage until the result arrives.
 */
#include "game/services/AdController.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/effects/AudioListener.h"
#include "game/core/ManagerLocator.h"
#include "game/core/PublisherServices.h"
#include "game/core/RemoteConfigManager.h"
#include "game/level/LevelManager.h"
#include "game/services/EventController.h"
#include "platform/StoredSettings.h"

using namespace orbit;

void AdController::Awake() {
    _initialized = false;
    // A second controller must leave before the subscriptions below, or each advert event would be
    // handled twice.
    if (_instance.get()) {
        Object::Destroy(&gameObject());
        return;
    }
    _instance.get() = this;
    scene().DontDestroyOnLoad(&gameObject());

    IPublisherServices& services = PublisherServices::Instance();
    services.InitializeAds(_appKey);
    // The layer may outlive this controller (and the other way round): every handler holds it weakly.
    const Ref<AdController> self(this);
    services.OnSdkInitialized.AddListener([self] {
        if (AdController* c = self.Get()) c->SDKInitialized();
    });
    services.SetRewardedResultCallback([self](int result) {
        if (AdController* c = self.Get()) c->RewardedAdResultCallback(result);
    });
    services.OnAdLoaded.AddListener([self] {
        if (AdController* c = self.Get()) c->OnBannerLoaded();
    });
    // Adverts pause the game while they are on screen.
    services.OnRewardedVideoOpened.AddListener([self] {
        if (AdController* c = self.Get()) c->RewardedVideoAdOpenedEvent();
    });
    services.OnRewardedVideoClosed.AddListener([self] {
        if (AdController* c = self.Get()) c->RewardedVideoAdClosedEvent();
    });
    services.OnInterstitialOpened.AddListener([self] {
        if (AdController* c = self.Get()) c->InterstitialVideoAdOpenedEvent();
    });
    services.OnInterstitialClosed.AddListener([self] {
        if (AdController* c = self.Get()) c->InterstitialVideoAdClosedEvent();
    });
}

void AdController::Update() {
    // Two controllers driving the clock in one frame would make it run at double speed, so an
    // unregistered one does nothing.
    if (_instance.get() != this) return;
    // Real time: the advert clock runs while the game stands still for it.
    PublisherServices::Instance().UpdateAdverts(Time::unscaledDeltaTime());
}

bool AdController::AdsSwitchedOff() const {
    // The stored value is read at every call, so a change takes effect with the next request. A
    // missing entry reads as 0, which leaves adverts on.
    return testMode || platform::StoredSettings::GetInt(kAdsStatusKey, 0) == 1;
}

void AdController::SDKInitialized() {
    // Rewarded adverts count as unavailable until this flag is set. The banner also needs the
    // remote switch, with false as the fallback answer.
    _initialized = true;
    if (ManagerLocator::Ask(&ManagerLocator::remoteConfigManager, &RemoteConfigManager::isBannerActive,
                            false))
        ShowInterstitialAndBannerAds(AdvertisingTypes::Banner);
}

void AdController::ShowInterstitialAndBannerAds(AdvertisingTypes adsTypes) {
    if (AdsSwitchedOff()) return;
    IPublisherServices& services = PublisherServices::Instance();
    switch (adsTypes) {
    case AdvertisingTypes::Banner:
        services.LoadBanner();
        return;
    case AdvertisingTypes::Interstitial:
        // Leaving before the two reports keeps an interstitial that isn't ready from being counted
        // as shown.
        if (!services.IsInterstitialReady()) return;
        services.SendAnalyticsEvent("ShowInter", LevelManager::GetCurrentLevel());
        ManagerLocator::Tell(&ManagerLocator::eventManager, &EventController::SendOfferShown, "interstitial");
        services.ShowInterstitial();
        return;
    // Nothing starts here, since a rewarded advert needs a callback and goes through ShowAds.
    case AdvertisingTypes::Rewarded:
        return;
    }
}

void AdController::OnBannerLoaded() {
    // Listeners hear of the banner before the layer displays it.
    if (OnBannerShown.HasSubscribers()) OnBannerShown.Invoke(true);
    PublisherServices::Instance().ShowBanner();
}

void AdController::ShowAds(AdvertisingTypes /*adsTypes*/, AdsCallDelegate adsAfterMethod,
                           const std::string& /*source*/) {
    // Stored before anything else, because both the immediate grant and the later result read it
    // from here. A newer request replaces the callback of an older one.
    _setAdsReward.get() = std::move(adsAfterMethod);
    if (AdsSwitchedOff()) {
        // The grant happens inside this call, so the caller's callback runs before ShowAds
        // returns. The check is needed because calling an empty std::function throws.
        if (_setAdsReward.get()) _setAdsReward.get()(1);
        return;
    }
    if (IsRewardedVideoAvailable()) PublisherServices::Instance().ShowRewardedVideo();
}

bool AdController::IsRewardedVideoAvailable() const {
    return _initialized && PublisherServices::Instance().IsRewardedVideoAvailable();
}

// Removes the banner now on screen and tells its listeners. Neither testMode nor the stored
// setting changes, so later requests are still decided by AdsSwitchedOff.
void AdController::DisableAllAds() {
    PublisherServices::Instance().DestroyBanner();
    if (OnBannerShown.HasSubscribers()) OnBannerShown.Invoke(false);
}

void AdController::RewardedAdResultCallback(int result) {
    // Result 2 becomes reward 1; every other value, such as 0 or 1, becomes 0.
    const std::int32_t reward = result == 2 ? 1 : 0;
    // A copy: the callback may start another request, which replaces the stored one.
    if (AdsCallDelegate callback = _setAdsReward.get()) callback(reward);
}

void AdController::RewardedVideoAdOpenedEvent() {
    PauseGame();
}
void AdController::RewardedVideoAdClosedEvent() {
    ResumeGame();
}
void AdController::InterstitialVideoAdOpenedEvent() {
    PauseGame();
}
void AdController::InterstitialVideoAdClosedEvent() {
    // Watched to its close: an interstitial has no other way out.
    ManagerLocator::Tell(&ManagerLocator::eventManager, &EventController::SendOfferTaken, "interstitial");
    ResumeGame();
}

// Pausing and resuming write fixed values and keep no count, so a repeated opened event still
// needs just one closed event to resume.
void AdController::PauseGame() {
    Time::SetTimeScale(0.0f);
    AudioListener::SetPause(true);
}

void AdController::ResumeGame() {
    Time::SetTimeScale(1.0f);
    AudioListener::SetPause(false);
}
