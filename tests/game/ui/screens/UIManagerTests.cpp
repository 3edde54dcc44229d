/*
 * Plays the built game through level starts, wins and continues, and checks what the screens and
 * booster buttons do at each step. Some events are invoked directly through EventManager, so a
 * test can win a level or report a merge without playing for it. Remote settings are passed to
 * BuildGame as JSON and stored values are set before it, because the game is built with them.
 * Delayed offers are checked by letting game time run just past their moment.
 */
#include <gtest/gtest.h>

#include <vector>

#include "content/level/LevelRecords.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/Helpers.h"
#include "game/level/LevelData.h"
#include "game/services/InAppReviewController.h"
#include "game/ui/UIObject.h"
#include "game/ui/boosters/UIButtonsManager.h"
#include "game/ui/screens/UIBannerManager.h"
#include "game/ui/shop/UICustomizer.h"
#include "platform/StoreReview.h"
#include "tests/game/level/LevelFixture.h"

using orbit::platform::StoredSettings;

class UIManagerTest : public LevelGameTest {
protected:
    // The true argument takes in inactive objects, so the manager is found even while its row is
    // hidden.
    UIButtonsManager& Buttons() { return *scene->FindObjectOfType<UIButtonsManager>(true); }
    // Wins the current level and moves on to the next. A failed ASSERT in here leaves only this
    // helper, and the calling test goes on.
    void WinAndContinue() {
        ASSERT_TRUE(Tap("PlayButton"));
        EventManager::OnLevelWin.Invoke();
        ASSERT_TRUE(Tap("ContinueButton"));
    }
};

TEST_F(UIManagerTest, RateUsOpensOnceFromItsLevelOn) {
    // The first win leads to level 2, which is the level the setting names.
    BuildGame(R"({"rate_us_active":true,"rate_us_level":2})");
    orbit::GameObject* panel = locator->uIManager->rateUsPanel;
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeSelf());
    WinAndContinue(); // level 2
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(Helpers::IsShowedRateUs());
    // Shut by hand, so a second opening after the next win would be seen.
    panel->SetActive(false);
    WinAndContinue(); // level 3: the flag survived the old-system erase
    EXPECT_FALSE(panel->activeSelf());
}

// With the remote flag the rate-us moment launches the store's dialog, and the game's own panel
// stays shut; the moment still comes once.
TEST_F(UIManagerTest, RateUsMomentLaunchesTheStoreDialogWhenTheFlagAsks) {
    orbit::platform::StoreReview review;
    InAppReviewController::UseStoreReview(&review);
    BuildGame(R"({"rate_us_active":true,"rate_us_level":2,"show_native_android_rate_us":true})");
    orbit::GameObject* panel = locator->uIManager->rateUsPanel;
    WinAndContinue(); // level 2
    // The launch is given a few frames before it is counted.
    Frames(3);
    EXPECT_EQ(review.LaunchedCount(), 1);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(Helpers::IsShowedRateUs());
    WinAndContinue();
    Frames(3);
    EXPECT_EQ(review.LaunchedCount(), 1);
    // The controller holds a pointer to the local review object, so the scene goes first, then the
    // pointer is cleared, and only then does the object leave scope.
    scene.reset();
    InAppReviewController::UseStoreReview(nullptr);
}

TEST_F(UIManagerTest, ThePreviousLevelEventHidesTheInGameScreenAndTheBoosterRow) {
    BuildGame();
    ASSERT_TRUE(Tap("PlayButton"));
    EventManager::OnPreviousLevel.Invoke();
    EXPECT_FALSE(Shown("InGameUI"));
    EXPECT_FALSE(Shown("BoosterRow"));
    EXPECT_FALSE(Shown("WinUI"));
}

TEST_F(UIManagerTest, TheCustomizerGivesTheButtonsTheLooksOfTheLevel) {
    // The stored index counts from zero, so 1 is level 2 and matches LevelRecords()[1]. It must be
    // set before the game is built.
    StoredSettings::SetInt(LevelManager::LevelIndexKey, 1); // level 2: record 2
    BuildGame();
    const LevelUIData& looks = LevelRecords()[1]->levelUIData;
    EXPECT_EQ(Object("AddBallButtonLabel")->GetComponent<orbit::Text>()->text, looks.addBallString);
    EXPECT_EQ(Object("MergeButtonLabel")->GetComponent<orbit::Text>()->text, looks.mergeString);
    EXPECT_EQ(Object("AddRingButtonLabel")->GetComponent<orbit::Text>()->text, looks.addRingString);
    EXPECT_EQ(Object("AddBallButtonIcon")->GetComponent<orbit::Image>()->sprite, looks.addBallSprite);
    EXPECT_EQ(Object("AddRingButtonIcon")->GetComponent<orbit::Image>()->sprite, looks.addRingSprite);
    EXPECT_EQ(orbit::RectTransform::Of(*Object("AddRingButtonIcon")).anchoredPosition().y,
              looks.addRingIconHeight);
}

TEST_F(UIManagerTest, MergesFromLevelThreeOnAreOfferedOncePerLevelStart) {
    BuildGame(R"({"last_merged_active":true})");
    ASSERT_TRUE(Tap("PlayButton"));
    // Level 2 is under the threshold of 3 and leaves the list empty. Of the next three merges the
    // repeated 4 is kept once, and 4 stays ahead of 3 because the list keeps the order of arrival,
    // not of size.
    EventManager::OnBallMerged.Invoke(2);
    EXPECT_TRUE(Buttons().mergedBallsList.empty());
    EventManager::OnBallMerged.Invoke(4);
    EventManager::OnBallMerged.Invoke(4);
    EventManager::OnBallMerged.Invoke(3);
    EXPECT_EQ(Buttons().mergedBallsList, (std::vector<int>{4, 3}));
    EventManager::OnLevelWin.Invoke();
    ASSERT_TRUE(Tap("ContinueButton"));
    ASSERT_TRUE(Tap("PlayButton"));
    EXPECT_TRUE(Buttons().mergedBallsList.empty());
}

TEST_F(UIManagerTest, SwitchedOffMergeOffersAreNotRecorded) {
    BuildGame();
    ASSERT_TRUE(Tap("PlayButton"));
    // Level 5 would be recorded if the offers were on, so the empty list is down to the switch.
    EventManager::OnBallMerged.Invoke(5);
    EXPECT_TRUE(Buttons().mergedBallsList.empty());
}

TEST_F(UIManagerTest, BoosterOffersAreScheduledAtLevelStartAndCancelledByAWin) {
    BuildGame(R"({"double_income_active":true,"double_income_offer_time":5,"special_ball_active":false})");
    UIObject* doubleIncome = Buttons().doubleIncomeButton;
    UIObject* special = Buttons().specialBallButton;
    ASSERT_NE(doubleIncome, nullptr);
    ASSERT_TRUE(Tap("PlayButton"));
    Seconds(5.1);
    EXPECT_TRUE(doubleIncome->gameObject().activeSelf());
    EXPECT_FALSE(special->gameObject().activeSelf()); // switched off: never scheduled

    // Closed here so that the last check can only fail if an offer opens again.
    doubleIncome->Close();
    EventManager::OnLevelWin.Invoke();
    ASSERT_TRUE(Tap("ContinueButton"));
    ASSERT_TRUE(Tap("PlayButton"));
    // 2 s into a 5 s wait. The 10 s after the win run well past that moment, so an offer left
    // scheduled would show.
    Seconds(2);
    EventManager::OnLevelWin.Invoke(); // won before the offer: it never shows on the win screen
    Seconds(10);
    EXPECT_FALSE(doubleIncome->gameObject().activeSelf());
}

TEST_F(UIManagerTest, AUsedBoosterComesBackAfterItsDelay) {
    BuildGame();
    ASSERT_TRUE(Tap("PlayButton"));
    UIObject* doubleIncome = Buttons().doubleIncomeButton;
    doubleIncome->Open();
    // Called directly with a 30 s delay in place of a tap: the button closes at once and is open
    // again when the wait is over, checked at 30.1 s.
    Buttons().OnClickBoosterButton(30.0f, doubleIncome);
    EXPECT_FALSE(doubleIncome->gameObject().activeSelf());
    Seconds(30.1);
    EXPECT_TRUE(doubleIncome->gameObject().activeSelf());
}

TEST_F(UIManagerTest, ASecondBannerManagerDestroysItself) {
    BuildGame();
    UIBannerManager* first = UIBannerManager::Instance();
    ASSERT_NE(first, nullptr);
    orbit::GameObject* second = scene->CreateGameObject("SecondBanner");
    second->AddComponent<UIBannerManager>();
    // The duplicate is gone after one frame, its whole object with it, and Instance still gives
    // the first manager.
    Frames(1);
    EXPECT_EQ(UIBannerManager::Instance(), first);
    EXPECT_EQ(scene->Find("SecondBanner"), nullptr);
    // The surviving manager must still work its backgrounds once the duplicate has gone.
    first->ActivateBannerBackground();
    EXPECT_TRUE(first->bannerBackground->activeSelf());
    EXPECT_TRUE(first->bannerBackgroundSafeArea->activeSelf());
    first->DeactivateBannerBackground();
    EXPECT_FALSE(first->bannerBackground->activeSelf());
}
