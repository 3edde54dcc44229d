/*
 * Checks the advert controller against a simulated network. A request stores its callback, the
 * network reports an outcome in a later frame, and the controller turns that outcome into 1 for a
 * reward or 0 for none. Requests made before the SDK is ready are dropped, while test mode and the
 * stored adverts-off status grant the reward without showing an advert.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/BoosterTestScene.h"

namespace {

class Adverts : public BoosterTestScene {
protected:
    // Lets the simulated SDK report that it is ready.
    void Initialise() { Frames(1); }
    // The callback writes into the caller's vector by reference. The controller keeps the latest
    // callback even after it has fired, so the vector must live as long as a result can still
    // arrive.
    AdController::AdsCallDelegate Record(std::vector<int>& into) {
        return [&into](std::int32_t value) { into.push_back(value); };
    }
};

TEST_F(Adverts, TestModeGrantsInsideTheCallAndReachesNoAdvert) {
    ads->testMode = true;
    Initialise();
    remote->isBannerActive = true;
    std::vector<int> results;
    ads->ShowAds(AdvertisingTypes::Rewarded, Record(results));
    // No frame has run since the request, so the reward was given inside the call.
    EXPECT_EQ(results, (std::vector<int>{1}));
    ads->ShowInterstitialAndBannerAds(AdvertisingTypes::Interstitial);
    ads->ShowInterstitialAndBannerAds(AdvertisingTypes::Banner);
    Frames(2);
    // Compares the complete call list: apart from the initialisation, nothing may reach the
    // network, not even the banner that is switched on.
    EXPECT_EQ(services->adNetwork().Calls(), (std::vector<std::string>{"Initialize " + ads->appKey()}));
}

// Switching adverts off must not cost the player the reward: the callback still gets 1, but no
// advert of any kind is loaded or shown.
TEST_F(Adverts, AdsStatusOneSwitchesDisplayOff) {
    orbit::platform::StoredSettings::SetInt(AdController::kAdsStatusKey, 1);
    remote->isBannerActive = true;
    Initialise();
    std::vector<int> results;
    ads->ShowAds(AdvertisingTypes::Rewarded, Record(results));
    ads->ShowInterstitialAndBannerAds(AdvertisingTypes::Interstitial);
    Frames(2);
    EXPECT_EQ(results, (std::vector<int>{1}));
    EXPECT_EQ(CountCalls("LoadBanner"), 0);
    EXPECT_EQ(CountCalls("ShowInterstitial"), 0);
    EXPECT_EQ(CountCalls("ShowRewarded"), 0);
}

TEST_F(Adverts, RewardedOutcomesMapToRewardOrNone) {
    struct Case {
        const char* mode;
        std::vector<int> results;
    };
    // A skipped or failed advert answers with 0, whereas "none" has no advert to offer and the
    // callback is not called at all.
    const Case cases[] = {{"finish", {1}}, {"skip", {0}}, {"fail", {0}}, {"none", {}}};
    Initialise();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ASSERT_TRUE(services->SetAdsMode(c.mode));
        std::vector<int> results;
        ads->ShowAds(AdvertisingTypes::Rewarded, Record(results));
        EXPECT_TRUE(results.empty()); // never inside the tap
        Frames(2);
        EXPECT_EQ(results, c.results);
    }
}

// Leaves out Initialise on purpose. The frames that follow make the SDK ready, yet the early
// request is not caught up on.
TEST_F(Adverts, RequestBeforeTheSdkIsReadyIsDropped) {
    EXPECT_FALSE(ads->IsRewardedVideoAvailable());
    std::vector<int> results;
    ads->ShowAds(AdvertisingTypes::Rewarded, Record(results));
    Frames(2);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(CountCalls("ShowRewarded"), 0);
    EXPECT_TRUE(ads->IsRewardedVideoAvailable());
}

TEST_F(Adverts, OnlyTheLatestCallbackReceivesTheResult) {
    Initialise();
    std::vector<int> first, second;
    ads->ShowAds(AdvertisingTypes::Rewarded, Record(first));
    ads->ShowAds(AdvertisingTypes::Rewarded, Record(second));
    // Delivers the outcome by hand, with no frame in between, so the simulated adverts add no
    // results of their own. Code 2 is the one that earns the reward.
    services->DeliverRewardedResult(2);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, (std::vector<int>{1}));
    // The callback stays: a repeated result reaches it again; unknown values give no reward.
    services->DeliverRewardedResult(2);
    services->DeliverRewardedResult(7);
    services->DeliverRewardedResult(-1);
    EXPECT_EQ(second, (std::vector<int>{1, 1, 0, 0}));
}

TEST_F(Adverts, AResultWithoutACallbackIsIgnored) {
    Initialise();
    services->DeliverRewardedResult(2); // nothing stored yet: nothing happens, nothing is kept
    std::vector<int> results;
    ads->ShowAds(AdvertisingTypes::Rewarded, Record(results));
    EXPECT_TRUE(results.empty()) << "the earlier result must not reach a later request";
    services->DeliverRewardedResult(2);
    EXPECT_EQ(results, (std::vector<int>{1}));
}

TEST_F(Adverts, AdvertOnScreenPausesTimeAndAudio) {
    Initialise();
    auto settings = services->adNetwork().Settings();
    // Settings returns a copy here, so the longer advert takes effect only through SetSettings.
    settings.advertSeconds = 1.0;
    services->adNetwork().SetSettings(settings);
    std::vector<int> results;
    ads->ShowAds(AdvertisingTypes::Rewarded, Record(results));
    Frames(2);
    EXPECT_FLOAT_EQ(orbit::Time::timeScale(), 0.0f);
    EXPECT_TRUE(orbit::AudioListener::pause());
    const float gameTime = orbit::Time::time();
    // Half a second into a one-second advert. The 40 frames after the time check carry it past its
    // end, which shows that the advert does not run on the stopped game time.
    Frames(30);
    EXPECT_FLOAT_EQ(orbit::Time::time(), gameTime); // the game stands still for the advert
    Frames(40);
    EXPECT_EQ(results, (std::vector<int>{1}));
    EXPECT_FLOAT_EQ(orbit::Time::timeScale(), 1.0f);
    EXPECT_FALSE(orbit::AudioListener::pause());

    ads->ShowInterstitialAndBannerAds(AdvertisingTypes::Interstitial);
    Frames(2);
    EXPECT_FLOAT_EQ(orbit::Time::timeScale(), 0.0f);
    Frames(70);
    EXPECT_FLOAT_EQ(orbit::Time::timeScale(), 1.0f);
}

// Nothing asks for the banner here; the remote switch alone brings it up, and three frames must
// not load it twice. Disabling adverts hides it at once, without another frame.
TEST_F(Adverts, BannerLoadsOnceTheSdkIsReadyWhenSwitchedOn) {
    remote->isBannerActive = true;
    Frames(3);
    EXPECT_EQ(CountCalls("LoadBanner"), 1);
    EXPECT_EQ(CountCalls("ShowBanner"), 1);
    EXPECT_TRUE(services->adNetwork().IsBannerVisible());
    ads->DisableAllAds();
    EXPECT_FALSE(services->adNetwork().IsBannerVisible());
}

TEST_F(Adverts, BannerStaysAwayWhenSwitchedOff) {
    Frames(3);
    EXPECT_EQ(CountCalls("LoadBanner"), 0);
}

// Neither call may show an interstitial or report one, including the call that passes the rewarded
// type to this method.
TEST_F(Adverts, InterstitialNotReadyShowsNothingAndSendsNoEvent) {
    Initialise();
    ASSERT_TRUE(services->SetAdsMode("none"));
    ads->ShowInterstitialAndBannerAds(AdvertisingTypes::Interstitial);
    ads->ShowInterstitialAndBannerAds(AdvertisingTypes::Rewarded);
    EXPECT_EQ(CountCalls("ShowInterstitial"), 0);
    EXPECT_EQ(LastEvent("ShowInter"), nullptr);
}

TEST_F(Adverts, SecondControllerDestroysItselfAndTheFirstStaysInCharge) {
    Initialise();
    orbit::GameObject* other = scene->CreateGameObject("AdController2");
    AdController* second = other->AddComponent<AdController>();
    EXPECT_EQ(AdController::Instance(), ads);
    // The newcomer is marked for destruction while it is being added, but is removed only by the
    // next frame. The checks after that frame show that its removal leaves the first controller
    // working and does not initialise the SDK again.
    EXPECT_TRUE(other->isPendingDestroy());
    Frames(1);
    (void)second;
    EXPECT_EQ(CountCalls("Initialize"), 1);
    EXPECT_TRUE(ads->initialized());
    std::vector<int> results;
    ads->ShowAds(AdvertisingTypes::Rewarded, Record(results));
    Frames(2);
    EXPECT_EQ(results, (std::vector<int>{1}));
}

TEST_F(Adverts, ApplicationKeyIsNineLowercaseHexDigits) {
    const std::string key = AdController::kDefaultAppKey;
    ASSERT_EQ(key.size(), 9u);
    for (char ch : key)
        EXPECT_TRUE((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f')) << key;
    // The network must have received the controller's own key, whichever one that is.
    EXPECT_EQ(services->adNetwork().AppKey(), ads->appKey());
}

} // namespace
