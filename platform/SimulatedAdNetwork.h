#pragma once
// A local advert network for desktop and headless runs. Nothing is fetched: adverts are a clock.
//
// Timeline (all in real seconds passed to Update):
//   Initialize     -> OnInitialized once the initialisation delay has passed (at the earliest in
//                     the next Update).
//   ShowRewarded   -> next Update: OnRewardedOpened; the advert then runs `advertSeconds` and, in
//                     the Update where that time is used up, OnRewardedResult and OnRewardedClosed.
//                     With length 0 all three come in that one Update (an advert of one frame).
//                     A Failed outcome shows nothing: just OnRewardedResult(Failed) in the next Update.
//   ShowInterstitial -> the same with OnInterstitialOpened / OnInterstitialClosed, or
//                     OnInterstitialFailed when none was ready.
//   Skip()         -> the advert on screen ends in the next Update; a rewarded one as Skipped.
// Interstitials are always loaded once available (LoadInterstitial is accepted and recorded).
// Listeners added or removed while events are delivered take effect from the next event.
#include <string>
#include <string_view>
#include <vector>

#include "platform/AdNetworkListener.h"
#include "platform/AdNetworkSettings.h"

namespace orbit::platform {

class SimulatedAdNetwork {
public:
    explicit SimulatedAdNetwork(AdNetworkSettings settings = {});

    const AdNetworkSettings& Settings() const { return _settings; }
    void SetSettings(const AdNetworkSettings& settings) { _settings = settings; }
    bool SetMode(std::string_view mode) { return _settings.ApplyMode(mode); }

    void AddListener(AdNetworkListener* listener);
    void RemoveListener(AdNetworkListener* listener);

    void Initialize(const std::string& appKey);
    bool IsInitialized() const { return _initialized; }
    const std::string& AppKey() const { return _appKey; }

    bool IsRewardedVideoAvailable() const;
    bool ShowRewarded(const std::string& placement); // false: nothing shown, no event follows

    void LoadInterstitial();
    bool IsInterstitialReady() const;
    bool ShowInterstitial(const std::string& placement); // false: OnInterstitialFailed follows

    void LoadBanner(); // OnBannerLoaded follows once initialised
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    bool IsBannerVisible() const { return _bannerVisible; }

    // The advert on screen, for the window's overlay (countdown and skip control).
    bool IsShowingAdvert() const { return _showing != AdvertKind::None; }
    AdvertKind ShowingKind() const { return _showing; }
    double AdvertRemainingSeconds() const { return _showing == AdvertKind::None ? 0.0 : _remaining; }
    const std::string& ShowingPlacement() const { return _placement; }
    void Skip();

    // Advances the network's clock and delivers what is due.
    void Update(double realDeltaSeconds);

    // Recorder: the newest CallLimit calls made to the network, in order ("ShowRewarded placement",
    // ...); bounded, since the network lives as long as the program.
    static constexpr std::size_t kCallLimit = 64;
    const std::vector<std::string>& Calls() const { return _calls; }
    void ClearCalls() { _calls.clear(); }

private:
    enum class EventType {
        Initialized,
        BannerLoaded,
        RewardedOpened,
        RewardedResult,
        RewardedClosed,
        InterstitialOpened,
        InterstitialClosed,
        InterstitialFailed
    };
    struct Event {
        EventType type;
        RewardedOutcome outcome = RewardedOutcome::Finished;
    };

    void Record(std::string call);
    void Queue(EventType type, RewardedOutcome outcome = RewardedOutcome::Finished);
    void Deliver(const Event& event);

    AdNetworkSettings _settings;
    std::vector<AdNetworkListener*> _listeners;
    std::vector<Event> _pending;            // delivered in the next Update, in order
    std::vector<std::string> _calls;        // recorder, the newest CallLimit
    std::string _appKey;                    //
    bool _initializing = false;             // Initialize called, not yet reported
    bool _initialized = false;              //
    double _initRemaining = 0;              // real seconds until OnInitialized
    bool _bannerLoaded = false;             //
    bool _bannerVisible = false;            //
    AdvertKind _showing = AdvertKind::None; // the advert on screen
    bool _opened = false;                   // its opened event went out
    double _remaining = 0;                  // real seconds left of it
    RewardedOutcome _outcome = RewardedOutcome::Finished;
    std::string _placement; //
};

} // namespace orbit::platform
