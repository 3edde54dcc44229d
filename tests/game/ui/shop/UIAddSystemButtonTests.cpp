/*
 * Checks the button that adds a second ball system, and how later upgrades are shared between the
 * systems. Level 1 has one system and keeps the button hidden, while level 2 has room for two.
 * Purchases go through real taps and are checked against the money and each system's balls and
 * rings.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/core/EventManager.h"
#include "platform/StoredSettings.h"
#include "tests/game/level/LevelFixture.h"

using orbit::platform::StoredSettings;

// Level 2 plays the record with two systems (full rings and pedals).
class UIAddSystemButtonTest : public LevelGameTest {
protected:
    // The level index is stored before BuildGame and counts from zero, so 1 loads level 2. The
    // money is set last, once the level is running.
    void PlayLevelTwo(int money) {
        StoredSettings::SetInt(LevelManager::LevelIndexKey, 1);
        BuildGame();
        ASSERT_EQ(levels->GetActiveLevelID(), 2);
        ASSERT_TRUE(Tap("PlayButton"));
        SetMoney(money);
    }
};

TEST_F(UIAddSystemButtonTest, HiddenOnEveryEnablingOfAOneSystemLevel) {
    BuildGame();
    EXPECT_FALSE(Shown("AddSystemButton"));
    ASSERT_TRUE(Tap("PlayButton"));
    EXPECT_FALSE(Shown("AddSystemButton"));
    EventManager::OnLevelWin.Invoke();
    levels->StartLevel(0); // level 1 again: the reset shows the button, its enabling hides it
    ASSERT_TRUE(Tap("PlayButton"));
    EXPECT_FALSE(Shown("AddSystemButton"));
}

TEST_F(UIAddSystemButtonTest, AddsTheSecondSystemWithOneBallAndOneRing) {
    PlayLevelTwo(100);
    EXPECT_TRUE(Shown("AddSystemButton"));
    EXPECT_EQ(ActiveSystems(), 1);
    ASSERT_TRUE(Tap("AddSystemButton"));
    // The first system added costs 20: 100 - 20 = 80.
    EXPECT_EQ(CurrencyManager::CurrentCurrency(), 80);
    EXPECT_EQ(ActiveSystems(), 2);
    EXPECT_EQ(Balls(1)[0], 1);
    EXPECT_EQ(Rings(1).currentBallCircleCount(), 1);
    // Both systems of the level are active: nothing more to add.
    SetMoney(100000);
    EXPECT_FALSE(Priced("AddSystemButton")->interactable());
}

TEST_F(UIAddSystemButtonTest, UpgradesMoveOverTheActiveSystemsInTurn) {
    PlayLevelTwo(100000);
    ASSERT_TRUE(Tap("AddSystemButton"));
    // Each system starts with one ball, so four purchases in turn give two more to each, three in
    // both. Two rings are shared the same way, while the single income upgrade reaches only the
    // first system.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(Tap("AddBallButton")) << i;
    EXPECT_EQ(Balls(0), (std::vector<int>{1, 1, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Balls(1), (std::vector<int>{1, 1, 1, 0, 0, 0, 0, 0}));
    ASSERT_TRUE(Tap("AddRingButton"));
    ASSERT_TRUE(Tap("AddRingButton"));
    EXPECT_EQ(Rings(0).currentBallCircleCount(), 2);
    EXPECT_EQ(Rings(1).currentBallCircleCount(), 2);
    ASSERT_TRUE(Tap("IncomeButton"));
    EXPECT_EQ(Rings(0).currentBallCircleLevel(), 2);
    EXPECT_EQ(Rings(1).currentBallCircleLevel(), 1);
}
