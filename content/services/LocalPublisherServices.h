#pragma once
// The publisher services on this machine: remote values come from a RemoteConfigFile
// (remote-config.json in the data directory, or --remote-config FILE); adverts from a
// SimulatedAdNetwork; analytics events and attribution tokens go to an AnalyticsSink and an
// AttributionService (lines of analytics.jsonl once UseAnalyticsFile was called).
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/core/IPublisherServices.h"
#include "platform/AdNetworkListener.h"
#include "platform/AnalyticsSink.h"
#include "platform/AttributionService.h"
#include "platform/JsonLinesFile.h"
#include "platform/RemoteConfigFile.h"
#include "platform/SimulatedAdNetwork.h"

class LocalPublisherServices : public IPublisherServices {
public:
    LocalPublisherServices(); // no remote data: every lookup gives its default
    explicit LocalPublisherServices(orbit::platform::RemoteConfigFile remoteConfig);
    ~LocalPublisherServices() override;
    LocalPublisherServices(const LocalPublisherServices&) = delete;
    LocalPublisherServices& operator=(const LocalPublisherServices&) = delete;

    // [Remote configuration] ---------------------------------------------------------------------
    std::string GetRemoteString(const std::string& key, const std::string& defaultValue) override;
    std::int32_t GetRemoteInt(const std::string& key, std::int32_t defaultValue) override;
    float GetRemoteFloat(const std::string& key, float defaultValue) override;
    bool GetRemoteBool(const std::string& key, bool defaultValue) override;
    void ReportBadRemoteValue(const std::string& key, const std::string& problem,
                              const std::string& defaultText) override;
    int WarnUnknownRemoteKeys(const std::vector<std::string>& readElsewhere) override;

    // [Adverts] ----------------------------------------------------------------------------------
    void InitializeAds(const std::string& appKey) override;
    void SetRewardedResultCallback(RewardedResultCallback callback) override;
    bool IsRewardedVideoAvailable() override;
    void ShowRewardedVideo() override;
    void LoadBanner() override;
    void ShowBanner() override;
    void DestroyBanner() override;
    bool IsInterstitialReady() override;
    void ShowInterstitial() override;
    void UpdateAdverts(double realDeltaSeconds) override;
    bool SetAdsMode(const std::string& mode) override;

    // [Analytics] --------------------------------------------------------------------------------
    void SendAnalyticsEvent(const std::string& name, int level, const AnalyticsParams& params = {}) override;
    void SendLevelStarted(int level) override;
    void SendLevelFailed(int level) override;
    void TrackAttribution(const std::string& token) override;
    // From now on events and tokens are also appended to `file` (analytics.jsonl).
    void UseAnalyticsFile(std::shared_ptr<orbit::platform::JsonLinesFile> file);

    orbit::platform::SimulatedAdNetwork& adNetwork() { return _adNetwork; }
    // Hands `result` to the rewarded-result callback as the network would (tests).
    void DeliverRewardedResult(int result) {
        if (_rewardedResult) _rewardedResult(result);
    }
    orbit::platform::AnalyticsSink& analytics() { return _analytics; }
    orbit::platform::AttributionService& attribution() { return _attribution; }

    const orbit::platform::RemoteConfigFile& remoteConfig() const { return _remoteConfig; }
    // Every warning about remote values printed so far, oldest first (tests).
    const std::vector<std::string>& RemoteWarnings() const { return _remoteWarnings; }

private:
    // True when the key holds a value of the kind asked for; warns once about a wrong kind.
    bool Usable(const std::string& key, orbit::platform::RemoteKind kind, const std::string& defaultText);
    void Warn(const std::string& message);

    // Passes the network's notifications on as the interface's events and result callback.
    class AdForwarder : public orbit::platform::AdNetworkListener {
    public:
        explicit AdForwarder(LocalPublisherServices& owner) : _owner(owner) {}
        void OnInitialized() override;
        void OnBannerLoaded() override;
        void OnRewardedOpened() override;
        void OnRewardedResult(orbit::platform::RewardedOutcome outcome) override;
        void OnRewardedClosed() override;
        void OnInterstitialOpened() override;
        void OnInterstitialClosed() override;

    private:
        LocalPublisherServices& _owner;
    };

    orbit::platform::RemoteConfigFile _remoteConfig;
    orbit::platform::SimulatedAdNetwork _adNetwork;
    AdForwarder _adForwarder{*this};
    RewardedResultCallback _rewardedResult;
    orbit::platform::AnalyticsSink _analytics;
    orbit::platform::AttributionService _attribution;
    std::set<std::string> _warnedKeys; // each bad key is reported once per run
    std::vector<std::string> _remoteWarnings;
};
