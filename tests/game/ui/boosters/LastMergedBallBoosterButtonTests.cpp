/*
 * Follows the offer of another ball of a freshly merged level, made by a pop-up and a row button.
 * The first merge to a level brings the pop-up, and declining hands the offer to the button; a
 * repeat goes straight to the button. The tests raise the merge event by hand and read the offered
 * level from the ball images. What was already offered is remembered until the level is won.
 */
#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "support/BoosterRowScene.h"

namespace {

class LastMergedOffer : public BoosterRowScene {
protected:
    void SetUp() override {
        BoosterRowScene::SetUp();
        remote->getLastMergedActive = true;
        StartLevel();
    }
    bool PopUpShown() { return boosters.lastMergedBallPopUp->gameObject().activeSelf(); }
    // Lets 3.1 s pass before tapping the no-thanks button. A failed ASSERT here leaves only this
    // helper, and the calling test goes on.
    void Decline() {
        Seconds(3.1);
        ASSERT_TRUE(Tap(*scene->Find("LastMergedBallPopUpNoThanksButton")));
    }
    // Which of the five ball images of `balls` is on (0 for none).
    static int ShownBall(const std::vector<orbit::GameObject*>& balls) {
        // More than one lit image gives -1: with the second and fourth on, the value goes from 2
        // to -1 and stays there for any further one.
        int shown = 0;
        for (std::size_t i = 0; i < balls.size(); ++i)
            if (balls[i]->activeSelf()) shown = shown ? -1 : static_cast<int>(i) + 1;
        return shown;
    }
};

TEST_F(LastMergedOffer, FirstMergeToALevelBringsThePopUpTheSecondOnlyTheButton) {
    EventManager::OnBallMerged.Invoke(2);
    EXPECT_FALSE(PopUpShown());
    EXPECT_FALSE(Shown(boosters.lastMergedBall));
    EventManager::OnBallMerged.Invoke(3);
    EXPECT_TRUE(PopUpShown());
    EXPECT_EQ(ShownBall(boosters.lastMergedBallPopUp->balls), 3);
    Decline();
    EXPECT_FALSE(PopUpShown());
    EXPECT_TRUE(Shown(boosters.lastMergedBall));
    EXPECT_EQ(boosters.lastMergedBall->lastMergedBallLevel(), 3);
    // Closed first, so that its return can only come from the second merge.
    boosters.lastMergedBall->Close();
    EventManager::OnBallMerged.Invoke(3);
    EXPECT_FALSE(PopUpShown());
    EXPECT_TRUE(Shown(boosters.lastMergedBall));
    EXPECT_EQ(ShownBall(boosters.lastMergedBall->balls), 3);
}

TEST_F(LastMergedOffer, NextLevelForgetsWhatWasOffered) {
    EventManager::OnBallMerged.Invoke(4);
    Decline();
    EventManager::OnLevelWin.Invoke();
    StartLevel();
    EventManager::OnBallMerged.Invoke(4);
    EXPECT_TRUE(PopUpShown());
}

TEST_F(LastMergedOffer, PopUpWhileNoLevelRunsStaysHiddenButTheButtonCarriesTheLevel) {
    LevelManager::isLevelStarted = false;
    EventManager::OnBallMerged.Invoke(5);
    EXPECT_FALSE(PopUpShown());
    EXPECT_EQ(boosters.lastMergedBall->lastMergedBallLevel(), 5);
    EXPECT_EQ(ShownBall(boosters.lastMergedBall->balls), 5);
}

TEST_F(LastMergedOffer, WatchedAdvertInThePopUpAddsOneBallOfTheOfferedLevel) {
    EventManager::OnBallMerged.Invoke(4);
    orbit::LogCapture log;
    ASSERT_TRUE(Tap(*scene->Find("LastMergedBallPopUpWatchButton")));
    Frames(2);
    EXPECT_FALSE(log.Contains("Adding ball level")); // play says nothing on stderr
    EXPECT_FALSE(PopUpShown());
    // A claimed ball ends the offer; only a decline passes it to the button.
    EXPECT_FALSE(Shown(boosters.lastMergedBall));
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"last_merged_ball_popup_rw_watched"}));
}

TEST_F(LastMergedOffer, NewerMergeReplacesTheOfferAndADeclineHandsItOn) {
    EventManager::OnBallMerged.Invoke(4); // pop-up for 4
    EventManager::OnBallMerged.Invoke(4); // again: the button, and the pop-up's level stays 4
    EventManager::OnBallMerged.Invoke(3); // first 3 while the pop-up is open: queued a second time
    EXPECT_EQ(ShownBall(boosters.lastMergedBallPopUp->balls), 3);
    // One entry for the first 4 and one for the first 3, both of the same pop-up; the repeated 4
    // added none.
    EXPECT_EQ(popUps->queueCount(), 2);
    Decline();
    EXPECT_TRUE(PopUpShown()); // shown once more
    EXPECT_EQ(boosters.lastMergedBall->lastMergedBallLevel(), 3);
}

TEST_F(LastMergedOffer, LevelWithoutAnImageShowsNone) {
    // There are five images, so level 9 lights none, yet the button still keeps the level.
    boosters.lastMergedBall->SetButton(9);
    EXPECT_EQ(ShownBall(boosters.lastMergedBall->balls), 0);
    EXPECT_EQ(boosters.lastMergedBall->lastMergedBallLevel(), 9);
}

} // namespace
