#pragma once
// The publisher services on this machine: remote values come from a RemoteConfigFile
// (remote-config.json in the data directory, or --remote-config FILE); adverts from a
// SimulatedAdNetwork; analytics events get their envelope from an AnalyticsRecorder, which writes
// them to an AnalyticsSink (lines of analytics.jsonl once UseAnalyticsFile was called) and queues
// them in save.db; an AnalyticsUploader posts the queue to the remote analytics_url once a session
// began, when the driver gave a transport (UseAnalyticsTransport) and calls UpdateAnalytics every
// frame. Attribution tokens go to an AttributionService.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/core/IPublisherServices.h"
#include "platform/AdNetworkListener.h"
#include "platform/AnalyticsRecorder.h"
#include "platform/AnalyticsSink.h"
#include "platform/AnalyticsUploader.h"
#include "platform/AttributionService.h"
#include "platform/IAnalyticsTransport.h"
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
    void BeginSession(int level) override;
    void PauseSession(bool paused, int level) override;
    void EndSession(int level) override;
    void SetAnalyticsSending(bool on) override;
    bool IsAnalyticsSending() override;

    // Before the session begins: the envelope's fixed fields (the remote id and variant are this
    // file's), and how batches leave (none: they stay queued).
    void ConfigureAnalytics(orbit::platform::AnalyticsRecorderOptions options);
    // Made when a session begins with an analytics_url to send to.
    using TransportFactory = std::function<std::unique_ptr<orbit::platform::IAnalyticsTransport>()>;
    void UseAnalyticsTransport(TransportFactory makeTransport);
    // Once a frame; `nowSeconds` a steady real clock, `currentLevel` tells the current level number.
    // Asked only when a batch may go: the level is a read of the save database.
    void UpdateAnalytics(double nowSeconds, int (*currentLevel)());
    orbit::platform::AnalyticsRecorder& recorder() { return *_recorder; }
    orbit::platform::AnalyticsUploader* uploader() { return _uploader.get(); }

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
    std::string RemoteText(const char* key); // a text value of the remote table, its default when absent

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
    std::unique_ptr<orbit::platform::AnalyticsRecorder> _recorder;
    TransportFactory _makeTransport;
    std::unique_ptr<orbit::platform::AnalyticsUploader> _uploader;
    double _analyticsNow = 0; // the last UpdateAnalytics clock
    orbit::platform::AttributionService _attribution;
    std::set<std::string> _warnedKeys; // each bad key is reported once per run
    std::vector<std::string> _remoteWarnings;
};
