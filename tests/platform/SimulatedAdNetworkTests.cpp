/*
 * Drives the simulated advert network frame by frame and checks which events its listeners get,
 * and when. RecordingListener turns each callback into a line of text, so a test can compare the
 * whole sequence at once. Calls such as ShowRewarded start something, and the events come out of a
 * later Update; most tests therefore call, check that nothing has arrived where that matters, and
 * then step by kFrame. The AdNetworkTest fixture owns the network and the listener.
 */
#include "platform/SimulatedAdNetwork.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orbit::platform {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class RecordingListener : public AdNetworkListener {
public:
    void OnInitialized() override { events.push_back("initialized"); }
    void OnBannerLoaded() override { events.push_back("banner loaded"); }
    void OnRewardedOpened() override { events.push_back("rewarded opened"); }
    // The outcome is kept as its number; the mode table below expects 2 for "finish", 1 for "skip"
    // and 0 for "fail".
    void OnRewardedResult(RewardedOutcome outcome) override {
        events.push_back("rewarded " + std::to_string(static_cast<int>(outcome)));
    }
    void OnRewardedClosed() override { events.push_back("rewarded closed"); }
    void OnInterstitialOpened() override { events.push_back("interstitial opened"); }
    void OnInterstitialClosed() override { events.push_back("interstitial closed"); }
    void OnInterstitialFailed() override { events.push_back("interstitial failed"); }
    std::vector<std::string> events;
};

class AdNetworkTest : public ::testing::Test {
protected:
    // Brings the network to the initialised state in one frame, so the settings passed in must not
    // ask for a longer initialisation delay. Clearing the events afterwards leaves a test with
    // nothing but what it causes itself.
    void Ready(AdNetworkSettings settings = {}) {
        network.SetSettings(settings);
        network.AddListener(&listener);
        network.Initialize("a1b2c3d4e");
        network.Update(kFrame);
        listener.events.clear();
    }
    SimulatedAdNetwork network;
    RecordingListener listener;
};

TEST_F(AdNetworkTest, ReportsReadyAfterItsDelayAndNeverInsideTheCall) {
    AdNetworkSettings settings;
    settings.initializationDelaySeconds = 0.5;
    network.SetSettings(settings);
    network.AddListener(&listener);
    network.Initialize("a1b2c3d4e");
    EXPECT_FALSE(network.IsInitialized());
    EXPECT_FALSE(network.IsRewardedVideoAvailable());
    // 29 frames are about 0.483 s, just short of the 0.5 s delay.
    for (int i = 0; i < 29; ++i)
        network.Update(kFrame);
    EXPECT_TRUE(listener.events.empty());
    network.Update(kFrame); // 30 frames = 0.5 s
    EXPECT_EQ(listener.events, std::vector<std::string>{"initialized"});
    EXPECT_TRUE(network.IsRewardedVideoAvailable());
    network.Initialize("a1b2c3d4e"); // a second call changes nothing
    network.Update(kFrame);
    EXPECT_EQ(listener.events.size(), 1u);
}

TEST_F(AdNetworkTest, ModesDecideTheRewardedOutcome) {
    struct Case {
        const char* mode;
        std::vector<std::string> events;
    };
    // A failing advert is still accepted by ShowRewarded, but it reports its result alone: nothing
    // opened, so nothing closes.
    const Case cases[] = {
        {"finish", {"rewarded opened", "rewarded 2", "rewarded closed"}},
        {"skip", {"rewarded opened", "rewarded 1", "rewarded closed"}},
        {"fail", {"rewarded 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        SimulatedAdNetwork fresh;
        // Each case starts from an unused network, because Ready adds the listener and initialises
        // again.
        network = fresh;
        listener.events.clear();
        Ready();
        ASSERT_TRUE(network.SetMode(c.mode));
        ASSERT_TRUE(network.ShowRewarded("booster"));
        EXPECT_TRUE(listener.events.empty()); // results come from Update only
        network.Update(kFrame);               // an advert of one frame
        EXPECT_EQ(listener.events, c.events);
        EXPECT_FALSE(network.IsShowingAdvert());
    }
}

TEST_F(AdNetworkTest, NoneModeOffersNothing) {
    Ready();
    ASSERT_TRUE(network.SetMode("none"));
    EXPECT_FALSE(network.IsRewardedVideoAvailable());
    EXPECT_FALSE(network.IsInterstitialReady());
    EXPECT_FALSE(network.ShowRewarded("booster"));
    // The two refusals differ: a refused rewarded advert stays silent, while a refused
    // interstitial reports its failure in the next Update.
    EXPECT_FALSE(network.ShowInterstitial("pacing"));
    network.Update(kFrame);
    EXPECT_EQ(listener.events, std::vector<std::string>{"interstitial failed"});
    EXPECT_FALSE(network.SetMode("sometimes")); // unknown names change nothing
    EXPECT_FALSE(network.Settings().rewardedAvailable);
}

TEST_F(AdNetworkTest, AdvertRunsItsLengthInRealTimeAndCanBeSkipped) {
    AdNetworkSettings settings;
    settings.advertSeconds = 1.0;
    Ready(settings);
    ASSERT_TRUE(network.ShowInterstitial("pacing"));
    EXPECT_EQ(network.ShowingKind(), AdvertKind::Interstitial);
    EXPECT_FALSE(network.IsRewardedVideoAvailable()); // one advert at a time
    for (int i = 0; i < 59; ++i)
        network.Update(kFrame);
    // After 59 of 60 frames one frame is left; the tolerance covers the rounding of 59
    // subtractions.
    EXPECT_NEAR(network.AdvertRemainingSeconds(), kFrame, 1e-6);
    EXPECT_EQ(listener.events, std::vector<std::string>{"interstitial opened"});
    network.Update(kFrame);
    EXPECT_EQ(listener.events.back(), "interstitial closed");

    listener.events.clear();
    ASSERT_TRUE(network.ShowRewarded("booster"));
    network.Update(kFrame);
    // Skip only marks the advert: it still shows until the next Update, which reports outcome 1
    // although most of the second is left.
    network.Skip();
    EXPECT_TRUE(network.IsShowingAdvert());
    network.Update(kFrame);
    EXPECT_EQ(listener.events,
              (std::vector<std::string>{"rewarded opened", "rewarded 1", "rewarded closed"}));
}

TEST_F(AdNetworkTest, BannerShowsOnlyOnceLoaded) {
    network.AddListener(&listener);
    network.LoadBanner(); // before initialisation: nothing
    network.ShowBanner();
    EXPECT_FALSE(network.IsBannerVisible());
    network.Initialize("a1b2c3d4e");
    network.Update(kFrame);
    network.LoadBanner();
    network.Update(kFrame);
    EXPECT_EQ(listener.events.back(), "banner loaded");
    network.ShowBanner();
    EXPECT_TRUE(network.IsBannerVisible());
    // Destroying the banner also forgets that it was loaded, so ShowBanner has no effect without a
    // new LoadBanner.
    network.DestroyBanner();
    network.ShowBanner();
    EXPECT_FALSE(network.IsBannerVisible());
}

// A handler that asks again must not be answered inside its own event.
class ReshowingListener : public RecordingListener {
public:
    explicit ReshowingListener(SimulatedAdNetwork& network) : _network(network) {}
    void OnRewardedClosed() override {
        RecordingListener::OnRewardedClosed();
        // The limit ends the chain: the first close is event 3 and asks again, the second is event
        // 6 and does not.
        if (events.size() < 4) _network.ShowRewarded("again");
    }

private:
    SimulatedAdNetwork& _network;
};

TEST_F(AdNetworkTest, WhatAHandlerCausesArrivesInTheNextUpdate) {
    ReshowingListener reshowing(network);
    Ready();
    // Added after Ready, so it misses "initialized" and its count starts at zero: three events for
    // each advert.
    network.AddListener(&reshowing);
    network.ShowRewarded("booster");
    network.Update(kFrame);
    EXPECT_EQ(reshowing.events.size(), 3u);
    EXPECT_TRUE(network.IsShowingAdvert());
    network.Update(kFrame);
    EXPECT_EQ(reshowing.events.size(), 6u);
    EXPECT_EQ(network.Calls().back(), "ShowRewarded again");
}

// The network is never initialised here, yet the calls are recorded. With a limit of L, calls 0 to
// 3L - 1 are made and the last L stay, from 2L on.
TEST_F(AdNetworkTest, KeepsOnlyTheNewestCalls) {
    for (std::size_t i = 0; i < 3 * SimulatedAdNetwork::kCallLimit; ++i)
        network.ShowRewarded(std::to_string(i));
    ASSERT_EQ(network.Calls().size(), SimulatedAdNetwork::kCallLimit);
    EXPECT_EQ(network.Calls().front(), "ShowRewarded " + std::to_string(2 * SimulatedAdNetwork::kCallLimit));
    EXPECT_EQ(network.Calls().back(),
              "ShowRewarded " + std::to_string(3 * SimulatedAdNetwork::kCallLimit - 1));
}

} // namespace
} // namespace orbit::platform
