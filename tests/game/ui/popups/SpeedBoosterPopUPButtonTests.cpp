#include <gtest/gtest.h>

#include "support/BoosterRowScene.h"

namespace {

class SpeedBoosterOffer : public BoosterRowScene {
protected:
    void SetUp() override {
        BoosterRowScene::SetUp();
        // The remote values must be in place before StartLevel, because the pop-up is scheduled as
        // the level starts. The 5.1 s then carry the scene just past the 5 s start time.
        remote->autoBoostActive = true;
        remote->autoBoostStartTime = 5;
        remote->autoBoostButtonFreq = 200;
        StartLevel();
        Seconds(5.1);
    }
    orbit::GameObject& PopUp() { return boosters.speedBoosterPopUp->gameObject(); }
    orbit::GameObject* Decline() { return scene->FindIncludingInactive("SpeedBoosterPopUpNoThanksButton"); }
};

// Unasked for, the offer leaves the upgrade row on screen and in reach.
TEST_F(SpeedBoosterOffer, PopUpOpensAfterItsDelayBesideTheUpgradesAndHoldingInterstitials) {
    EXPECT_TRUE(PopUp().activeSelf());
    EXPECT_TRUE(inGameUI->activeSelf());
    EXPECT_FALSE(interstitial->interAvailable);
    EXPECT_FALSE(Decline()->activeSelf()); // the decline control waits 3 s
    Seconds(3.1);
    EXPECT_TRUE(Decline()->activeInHierarchy());
}

TEST_F(SpeedBoosterOffer, RewardFromThePopUpBoostsClosesItAndBringsTheButtonLater) {
    ASSERT_TRUE(Tap(*scene->Find("SpeedBoosterPopUpWatchButton")));
    Frames(2);
    EXPECT_TRUE(speedBoost->isAutoBoost);
    EXPECT_FALSE(PopUp().activeSelf());
    EXPECT_TRUE(inGameUI->activeSelf());
    EXPECT_TRUE(interstitial->interAvailable);
    // Feedback and analytics once, for the pop-up's own button.
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"speed_booster_popup_rw_watched"}));
    EXPECT_FALSE(Shown(boosters.speedBooster)); // not at once
    // 199.8 s stays just under the frequency of 200 s, and a further 0.3 s makes 200.1 s, just
    // past it.
    Seconds(199.8);
    EXPECT_FALSE(Shown(boosters.speedBooster));
    Seconds(0.3);
    EXPECT_TRUE(Shown(boosters.speedBooster));
}

// A declined offer waits its cool-down before the main-screen button brings it back; then the
// button stays until used.
TEST_F(SpeedBoosterOffer, DeclineBringsTheMainButtonAfterItsCoolDownAndItStaysUntilUsed) {
    Seconds(3.1);
    ASSERT_TRUE(Tap(*Decline()));
    EXPECT_FALSE(PopUp().activeSelf());
    EXPECT_TRUE(interstitial->interAvailable);
    EXPECT_FALSE(Shown(boosters.speedBooster));
    Seconds(199.8);
    EXPECT_FALSE(Shown(boosters.speedBooster));
    Seconds(0.3);
    EXPECT_TRUE(Shown(boosters.speedBooster));
    Seconds(300);
    EXPECT_TRUE(Shown(boosters.speedBooster));
    ASSERT_TRUE(Tap(boosters.speedBooster->gameObject()));
    Frames(2);
    EXPECT_TRUE(speedBoost->isAutoBoost);
    EXPECT_FALSE(Shown(boosters.speedBooster));
    EXPECT_NE(LastEvent("speed_booster_rw_watched"), nullptr);
}

// A skipped or failed advert declines the offer: the pop-up does not stand there again.
TEST_F(SpeedBoosterOffer, FailedAdvertDeclinesTheOffer) {
    for (const char* outcome : {"skip", "fail"}) {
        ASSERT_TRUE(services->SetAdsMode(outcome));
        ASSERT_TRUE(Tap(*scene->Find("SpeedBoosterPopUpWatchButton"))) << outcome;
        Frames(2);
        EXPECT_FALSE(PopUp().activeSelf()) << outcome;
        EXPECT_FALSE(speedBoost->isAutoBoost) << outcome;
        EXPECT_FALSE(Shown(boosters.speedBooster)) << outcome << ": not at once";
        Seconds(200.2);
        EXPECT_TRUE(Shown(boosters.speedBooster)) << outcome;
        boosters.speedBooster->Close();
        boosters.speedBoosterPopUp->Open();
    }
}

// Won while the offer is up (the row stays in reach): the offer goes with the level.
TEST_F(SpeedBoosterOffer, AWinPutsTheOfferAway) {
    EventManager::OnLevelWin.Invoke();
    EXPECT_FALSE(PopUp().activeSelf());
    EXPECT_EQ(locator->UIPopUpManager->queueCount(), 0);
    EXPECT_TRUE(interstitial->interAvailable);
}

TEST_F(SpeedBoosterOffer, SwitchedOffNeverSchedulesThePopUpButAnOpenButtonWorks) {
    PopUp(); // close what the set-up opened
    boosters.speedBoosterPopUp->Close();
    remote->autoBoostActive = false;
    EventManager::OnLevelWin.Invoke();
    StartLevel();
    Seconds(10);
    EXPECT_FALSE(PopUp().activeSelf());
    boosters.speedBooster->Open();
    // In test mode the reward arrives at once, so no frames are run before the boost is checked.
    ads->testMode = true;
    ASSERT_TRUE(Tap(boosters.speedBooster->gameObject()));
    EXPECT_TRUE(speedBoost->isAutoBoost);
}

} // namespace
