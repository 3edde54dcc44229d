/*
 * Checks the flow shared by rewarded-advert buttons: tap, advert, feedback text, reward or
 * failure, analytics event and the push-back of the interstitial clock. A recording booster and a
 * feedback listener write into one log, so the order across both is visible. In test mode the
 * answer comes inside the tap; otherwise it comes in later frames, when the button may already be
 * closed or destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "game/core/EventManager.h"
#include "game/ui/boosters/UIRwButton.h"
#include "support/BoosterTestScene.h"

namespace {

// The smallest booster: it writes down what reached it.
class RecordingBooster : public UIRwButton {
public:
    void OnRwCompleted() override { log->push_back("completed"); }
    void OnRwFailed() override { log->push_back("failed"); }
    // Points at the fixture's log and must be set before any result arrives, since both callbacks
    // write through it unchecked.
    std::vector<std::string>* log = nullptr;
};

class RewardedFlow : public BoosterTestScene {
protected:
    void SetUp() override {
        BoosterTestScene::SetUp();
        Frames(1); // the SDK reports ready, the pacing reads its intervals
        remote->interActive = true;
        object = scene->CreateGameObject("TestBoosterButton");
        button = object->AddComponent<orbit::Button>();
        booster = object->AddComponent<RecordingBooster>();
        booster->log = &log;
        booster->feedbackString = "Boost!";
        booster->rwSourceString = "test_boost";
        EventManager::OnVisualFeedback.AddListener(
            [this](std::string text) { log.push_back("feedback " + text); });
        EventManager::OnLevelStart.Invoke();
        // A finished advert takes 15 s off this clock, so starting at 20 leaves about 5.
        Seconds(20); // the interstitial clock stands at 20
    }
    void SetOutcome(const char* mode) { ASSERT_TRUE(services->SetAdsMode(mode)); }

    orbit::GameObject* object = nullptr;
    orbit::Button* button = nullptr;
    RecordingBooster* booster = nullptr;
    std::vector<std::string> log;
};

TEST_F(RewardedFlow, TestModeGrantsInsideTheTapWithEveryStepInOrder) {
    ads->testMode = true;
    const float clockBefore = interstitial->timeInterval();
    // Added after the booster's own listener and therefore called after it: the whole reward is
    // done before the next listener runs.
    button->onClick.AddListener([this] { log.push_back("next listener"); });
    ASSERT_TRUE(button->Click());
    EXPECT_EQ(log, (std::vector<std::string>{"feedback Boost!", "completed", "next listener"}));
    EXPECT_NEAR(interstitial->timeInterval(), clockBefore - 15.0f, 1e-3);
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"test_boost_rw_watched"}));
}

// Offers shown against offers taken: each showing of the button counts, each tap takes it.
TEST_F(RewardedFlow, EveryShowingAndEveryTapOfTheOfferIsReported) {
    services->analytics().ClearRecorded();
    // SetUp has already shown the button once; switching it off and on again yields exactly one
    // showing after the clear.
    object->SetActive(false);
    object->SetActive(true);
    ads->testMode = true;
    ASSERT_TRUE(button->Click());
    // This list keeps the offer events that EventNames() leaves out; the same tap in the test
    // above yields just the watched event there.
    EXPECT_EQ(EventNamesWithOffers(),
              (std::vector<std::string>{"test_boost_offer_shown", "test_boost_offer_taken",
                                        "test_boost_rw_watched"}));
}

TEST_F(RewardedFlow, OutcomesOfAShownAdvert) {
    struct Case {
        const char* mode;
        std::vector<std::string> log;
        std::vector<std::string> events;
        bool pushedBack;
    };
    // A skipped and a failed advert end alike, with a failure and no push-back. With "none" no
    // answer comes, so neither callback runs and nothing is reported.
    const Case cases[] = {
        {"finish", {"feedback Boost!", "completed"}, {"test_boost_rw_watched"}, true},
        {"skip", {"feedback No reward", "failed"}, {"test_boost_rw_failed"}, false},
        {"fail", {"feedback No reward", "failed"}, {"test_boost_rw_failed"}, false},
        {"none", {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        log.clear();
        services->analytics().ClearRecorded();
        SetOutcome(c.mode);
        // Each round starts from a clock of 20 again, because a finished advert in an earlier
        // round pushed it back.
        interstitial->ResetTime();
        Seconds(20);
        const float clock = interstitial->timeInterval();
        ASSERT_TRUE(button->Click());
        EXPECT_TRUE(log.empty()); // the advert answers later
        Frames(2);
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(EventNames(), c.events);
        // Two frames ran since the reading, so the drop is a little under 15 s, hence the bound of
        // 14. Without a push-back the clock has simply moved on.
        if (c.pushedBack)
            EXPECT_LT(interstitial->timeInterval(), clock - 14.0f);
        else
            EXPECT_GT(interstitial->timeInterval(), clock);
        EXPECT_TRUE(object->activeSelf()); // the base never closes the button itself
    }
}

TEST_F(RewardedFlow, EmptySourceLeavesJustTheSuffix) {
    booster->rwSourceString.clear();
    SetOutcome("finish");
    ASSERT_TRUE(button->Click());
    Frames(2);
    SetOutcome("fail");
    ASSERT_TRUE(button->Click());
    Frames(2);
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"_rw_watched", "_rw_failed"}));
}

TEST_F(RewardedFlow, ResultForAClosedButtonStillReachesIt) {
    SetOutcome("finish");
    ASSERT_TRUE(button->Click());
    // Closing takes the click listener off the button, but the result of an advert already
    // requested is still delivered.
    booster->Close();
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"feedback Boost!", "completed"}));
}

TEST_F(RewardedFlow, ResultForADestroyedButtonReachesNothing) {
    // The advert is made to last 0.5 s so that the button is gone before the result; 40 frames,
    // about 0.67 s at 60 a second, outlast it.
    auto settings = services->adNetwork().Settings();
    settings.advertSeconds = 0.5;
    services->adNetwork().SetSettings(settings);
    ASSERT_TRUE(button->Click());
    orbit::Object::Destroy(object); // the level was replaced while the advert played
    Frames(40);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(EventNames().empty());
    EXPECT_FLOAT_EQ(orbit::Time::timeScale(), 1.0f); // the game resumed after the advert
}

TEST_F(RewardedFlow, ClickListenerFollowsActivation) {
    EXPECT_EQ(button->onClick.Count(), 1);
    object->SetActive(false);
    EXPECT_FALSE(button->onClick.HasSubscribers());
    object->SetActive(true);
    // Still one after the second activation: each deactivation removes the listener, so a tap
    // cannot start two adverts.
    EXPECT_EQ(button->onClick.Count(), 1);
}

TEST_F(RewardedFlow, NoFeedbackListenerDoesNotStopTheReward) {
    // This also removes the fixture's own listener, which is why the log lacks the feedback line
    // while the reward and its event remain.
    EventManager::OnVisualFeedback.RemoveAllListeners();
    ads->testMode = true;
    ASSERT_TRUE(button->Click());
    EXPECT_EQ(log, (std::vector<std::string>{"completed"}));
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"test_boost_rw_watched"}));
}

} // namespace
