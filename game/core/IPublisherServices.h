#pragma once
// The narrow door through which the game calls the publisher services layer.
//
// Sections:
//   [Remote configuration]  lookups of the four kinds, each with its built-in default
//   [Adverts]               initialisation, rewarded, interstitial and banner, with their events
//   [Analytics]             events with a level number and integer parameters, attribution, the
//                           game's start, pause and quit for the layer's sessions, sending on or off
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Event.h"

class IPublisherServices {
public:
    virtual ~IPublisherServices() = default;

    // [Remote configuration] ---------------------------------------------------------------------
    // Each lookup returns the value delivered for the key, or `defaultValue` when there is none or
    // it is of another kind (which the layer reports once, naming the key).
    virtual std::string GetRemoteString(const std::string& key, const std::string& defaultValue) = 0;
    virtual std::int32_t GetRemoteInt(const std::string& key, std::int32_t defaultValue) = 0;
    virtual float GetRemoteFloat(const std::string& key, float defaultValue) = 0;
    virtual bool GetRemoteBool(const std::string& key, bool defaultValue) = 0;

    // The game could not use the value delivered for `key` (a list entry that is not a number, ...)
    // and takes `defaultText` instead: one warning naming the key, at most once per key.
    virtual void ReportBadRemoteValue(const std::string& key, const std::string& problem,
                                      const std::string& defaultText) = 0;
    // One warning for each delivered key that no lookup asked for and that is not in
    // `readElsewhere` (keys other components look up later); returns how many.
    virtual int WarnUnknownRemoteKeys(const std::vector<std::string>& readElsewhere) = 0;

    // [Adverts] ----------------------------------------------------------------------------------
    // Every event and the rewarded result arrive on the main thread, from inside UpdateAdverts,
    // never inside the call that asked.
    orbit::Event<> OnSdkInitialized;      // once, when adverts can be requested
    orbit::Event<> OnAdLoaded;            // the requested banner has loaded
    orbit::Event<> OnRewardedVideoOpened; //
    orbit::Event<> OnRewardedVideoClosed; //
    orbit::Event<> OnInterstitialOpened;  //
    orbit::Event<> OnInterstitialClosed;  //

    // Rewarded results: 0 failed, 1 skipped, 2 finished.
    using RewardedResultCallback = std::function<void(int)>;

    virtual void InitializeAds(const std::string& appKey) = 0;
    // Replaces the callback that receives the result of each shown rewarded advert.
    virtual void SetRewardedResultCallback(RewardedResultCallback callback) = 0;
    virtual bool IsRewardedVideoAvailable() = 0;
    virtual void ShowRewardedVideo() = 0;
    virtual void LoadBanner() = 0;
    virtual void ShowBanner() = 0;
    virtual void DestroyBanner() = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual void ShowInterstitial() = 0;
    // Advances the advert clock by real seconds and delivers what is due.
    virtual void UpdateAdverts(double realDeltaSeconds) = 0;
    // How simulated adverts end from now on: "finish", "skip", "fail" or "none" (nothing
    // available); false for another name, which changes nothing.
    virtual bool SetAdsMode(const std::string& mode) = 0;

    // [Analytics] --------------------------------------------------------------------------------
    using AnalyticsParams = std::vector<std::pair<std::string, std::int32_t>>;

    virtual void SendAnalyticsEvent(const std::string& name, int level,
                                    const AnalyticsParams& params = {}) = 0;
    virtual void SendLevelStarted(int level) = 0;
    virtual void SendLevelFailed(int level) = 0;
    virtual void TrackAttribution(const std::string& token) = 0;

    // The game scene started / the application paused or resumed / the player quit: the layer
    // counts sessions from these and sends their own events.
    virtual void BeginSession(int level) = 0;
    virtual void PauseSession(bool paused, int level) = 0;
    virtual void EndSession(int level) = 0;
    // The player's choice whether analytics leave the device (kept by the layer, on by default).
    virtual void SetAnalyticsSending(bool on) = 0;
    virtual bool IsAnalyticsSending() = 0;
};
