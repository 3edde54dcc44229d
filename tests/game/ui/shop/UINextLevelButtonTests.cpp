/*
 * Checks the button that ends a level once the money reaches its target, and the label and free
 * level controls around it. A tap raises the win event, which hides the in-game screen and shows
 * the win screen; continuing from there leads to the next level's start screen. Levels are stored
 * by a zero-based index, which the tests set before building the game to start further on.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/Helpers.h"
#include "game/ui/screens/UILevelText.h"
#include "game/ui/shop/UINextLevelButton.h"
#include "tests/game/level/LevelFixture.h"

using orbit::platform::StoredSettings;

class UINextLevelButtonTest : public LevelGameTest {
protected:
    std::string LevelLabel() { return Object("LevelText")->GetComponent<orbit::Text>()->text; }
};

TEST_F(UINextLevelButtonTest, PayingTheTargetWinsTheLevelWithTheBalanceSeenBeforePayment) {
    // The list gives one target per level, split at '*': 100 for level 1 and 200 for level 2.
    BuildGame(R"({"phase_prices":"100*200"})");
    ASSERT_TRUE(Tap("PlayButton"));
    auto& next = *Priced<UINextLevelButton>("NextLevelButton");
    EXPECT_EQ(next.price, 100);
    SetMoney(99);
    EXPECT_FALSE(next.interactable());
    EXPECT_TRUE(next.lockImage->activeSelf());
    CurrencyManager::AddCurrency(1); // the lock goes in the same money event
    EXPECT_TRUE(next.interactable());
    EXPECT_FALSE(next.lockImage->activeSelf());

    // The -1 tells a win event that never came from one that saw a balance of 0.
    int clicked = 0, seenAtWin = -1;
    orbit::ListenerId a = UINextLevelButton::OnNextLevelClicked.AddListener([&] { ++clicked; });
    orbit::ListenerId b =
        EventManager::OnLevelWin.AddListener([&] { seenAtWin = CurrencyManager::CurrentCurrency(); });
    ASSERT_TRUE(Tap("NextLevelButton"));
    // The events are static and both lambdas refer to this test's locals, so neither listener may
    // outlive them.
    UINextLevelButton::OnNextLevelClicked.RemoveListener(a);
    EventManager::OnLevelWin.RemoveListener(b);
    EXPECT_EQ(clicked, 1);
    // Win listeners still see the full 100; the balance is down to 0 only once the tap has
    // finished.
    EXPECT_EQ(seenAtWin, 100);
    EXPECT_EQ(CurrencyManager::CurrentCurrency(), 0);
    EXPECT_FALSE(LevelManager::isLevelStarted);
    EXPECT_TRUE(Shown("WinUI"));
    EXPECT_FALSE(Shown("InGameUI"));

    // Level 2: the next target, a fresh start screen.
    ASSERT_TRUE(Tap("ContinueButton"));
    EXPECT_TRUE(Shown("StartUI"));
    EXPECT_FALSE(Shown("WinUI"));
    ASSERT_TRUE(Tap("PlayButton"));
    EXPECT_EQ(next.price, 200);
}

TEST_F(UINextLevelButtonTest, TheLevelLabelShowsTheLevelOrTheTarget) {
    StoredSettings::SetInt(LevelManager::LevelIndexKey, 11);
    BuildGame();
    EXPECT_EQ(LevelLabel(), "LEVEL 12");
    scene.reset();

    // Without this the stored index 11 would carry over, and the second build would not start at
    // the first level's target.
    UseFreshWorld();
    BuildGame(R"({"target_text_on":true})");
    EXPECT_EQ(LevelLabel(), "TARGET 2.00M$");
    ASSERT_TRUE(Tap("PlayButton"));
    // Raising the win directly reaches the next level without earning the 2,000,000 target.
    EventManager::OnLevelWin.Invoke();
    ASSERT_TRUE(Tap("ContinueButton"));
    EXPECT_EQ(LevelLabel(), "TARGET 50.00M$");
    EXPECT_EQ(Object("LevelText")->GetComponent<UILevelText>()->price, 50000000);
}

TEST_F(UINextLevelButtonTest, OutsideTheLevelSystemTheFreeControlsCloseAndThePricedButtonStays) {
    // Index 2 is level 3, so being on the first level cannot be what closes the previous control
    // here.
    StoredSettings::SetInt(LevelManager::LevelIndexKey, 2);
    StoredSettings::SetInt(Helpers::LastLoadedLevelKey, 9);
    StoredSettings::SetInt(Helpers::LevelSystemActivatedKey, 1);
    BuildGame();
    ASSERT_TRUE(Tap("PlayButton"));
    EXPECT_FALSE(Shown("PreviousLevelButton"));
    EXPECT_FALSE(Shown("ForwardLevelButton"));
    EXPECT_TRUE(Shown("NextLevelButton"));
}

TEST_F(UINextLevelButtonTest, OnLevelOneThePreviousControlClosesEvenInTheLevelSystem) {
    BuildGame(R"({"level_system_active":true})");
    // Makes sure the level system is on, which leaves the first level as the reason the control is
    // closed.
    ASSERT_TRUE(Helpers::IsLevelSystemLoadActive());
    ASSERT_TRUE(Tap("PlayButton"));
    EXPECT_FALSE(Shown("PreviousLevelButton"));
    EXPECT_FALSE(Tap("PreviousLevelButton"));
}
