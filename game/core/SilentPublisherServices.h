/*
 * Answers the calls of IPublisherServices without keeping any state, so they may come in any order
 * and any number of times. Lookups ignore the key and return the caller's own default, commands do
 * nothing, and questions about readiness get false.
 */
#pragma once
// The publisher services before any are chosen: every lookup gives its default, no advert is ever
// available, nothing is sent and nothing is warned about.
#include "game/core/IPublisherServices.h"

class SilentPublisherServices : public IPublisherServices {
public:
    std::string GetRemoteString(const std::string&, const std::string& defaultValue) override {
        return defaultValue;
    }
    std::int32_t GetRemoteInt(const std::string&, std::int32_t defaultValue) override { return defaultValue; }
    float GetRemoteFloat(const std::string&, float defaultValue) override { return defaultValue; }
    bool GetRemoteBool(const std::string&, bool defaultValue) override { return defaultValue; }
    void ReportBadRemoteValue(const std::string&, const std::string&, const std::string&) override {}
    int WarnUnknownRemoteKeys(const std::vector<std::string>&) override { return 0; }

    void InitializeAds(const std::string&) override {}
    // The callback is dropped, so no result ever arrives, not even after ShowRewardedVideo. Code
    // that waits for one must ask IsRewardedVideoAvailable first.
    void SetRewardedResultCallback(RewardedResultCallback) override {}
    bool IsRewardedVideoAvailable() override { return false; }
    void ShowRewardedVideo() override {}
    void LoadBanner() override {}
    void ShowBanner() override {}
    void DestroyBanner() override {}
    bool IsInterstitialReady() override { return false; }
    void ShowInterstitial() override {}
    void UpdateAdverts(double) override {}
    // Refuses every mode name, whatever it is.
    bool SetAdsMode(const std::string&) override { return false; }

    void SendAnalyticsEvent(const std::string&, int, const AnalyticsParams&) override {}
    void SendLevelStarted(int) override {}
    void SendLevelFailed(int) override {}
    void TrackAttribution(const std::string&) override {}
    void BeginSession(int) override {}
    void PauseSession(bool, int) override {}
    void EndSession(int) override {}
    void SetAnalyticsSending(bool) override {}
    // Stays false even after SetAnalyticsSending(true), because that call stores nothing.
    bool IsAnalyticsSending() override { return false; }
};
