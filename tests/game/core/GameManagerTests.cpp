/*
 * Runs the built shell frame by frame and checks when the money is loaded, when it is saved, under
 * which key, and when the label shows it. Remote values must be in place before the shell is
 * built, since the build reads them, and stored money before the first frame, which loads it. A
 * frame is 1/60 s of unscaled time, so frame counts stand for exact save times. The save count
 * tells full saves from writes of the money alone.
 */
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/ui/Text.h"
#include "game/core/CurrencyManager.h"
#include "game/core/DebugConsoleHost.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/Helpers.h"
#include "game/level/LevelManager.h"
#include "game/ui/screens/UIMoneyText.h"
#include "platform/StoredSettings.h"
#include "tests/game/core/CoreFixture.h"

using orbit::platform::StoredSettings;

class GameManagerTest : public CoreTest {};

TEST_F(GameManagerTest, LoadsTheMoneyBeforeTheFirstFrameAndFixesTheFrameRate) {
    StoredSettings::SetInt("Currency", 4321);
    UseRemote("{}");
    BuildShell();
    EXPECT_EQ(orbit::Application::targetFrameRate(), 60);
    // Building the shell leaves the balance at 0; the stored 4321 arrives with the first frame.
    EXPECT_EQ(CurrencyManager::CurrentCurrency(), 0);
    Frames(1);
    EXPECT_EQ(CurrencyManager::CurrentCurrency(), 4321);
    EXPECT_FALSE(DebugConsoleHost::IsActive());
}

TEST_F(GameManagerTest, TheRemoteSwitchStartsTheDebugConsole) {
    UseRemote(R"({"sr_debugger_on": true})");
    BuildShell();
    Frames(1);
    EXPECT_TRUE(DebugConsoleHost::IsActive());
}

TEST_F(GameManagerTest, LoadsLevelMoneyOnlyWhenTheLevelSystemWasActivated) {
    StoredSettings::SetInt(LevelManager::LevelIndexKey, 2);
    StoredSettings::SetInt("Currency", 100);
    StoredSettings::SetInt("3Currency", 300);
    UseRemote(R"({"level_system_active": true})");
    BuildShell();
    Frames(1);
    // The remote switch alone is not enough for a level load: without the stored flag the 300
    // under the key of level 3 is passed over.
    EXPECT_EQ(CurrencyManager::CurrentCurrency(), 100); // flag not set yet: the global key

    // The old scene goes before the statics are reset, in the same order as in the fixture's
    // TearDown. The new store has no global money, so the 300 below can come only from the level
    // key.
    scene.reset();
    UseFreshWorld();
    StoredSettings::SetInt(LevelManager::LevelIndexKey, 2);
    StoredSettings::SetInt("3Currency", 300);
    StoredSettings::SetInt("LevelSystemActivated", 1);
    UseRemote(R"({"level_system_active": true})");
    BuildShell();
    Frames(1);
    EXPECT_EQ(CurrencyManager::CurrentCurrency(), 300);
}

TEST_F(GameManagerTest, IsNewUserOnLevelOneBelow3000) {
    struct Case {
        int levelIndex, money;
        bool expected;
    };
    UseRemote("{}");
    BuildShell();
    // Both conditions are needed: 2999 on level index 0 is new, 3000 is not, and index 1 is not
    // new even with no money.
    for (const Case& c : {Case{0, 2999, true}, Case{0, 3000, false}, Case{1, 0, false}, Case{0, 0, true}}) {
        StoredSettings::SetInt(LevelManager::LevelIndexKey, c.levelIndex);
        StoredSettings::SetInt("Currency", c.money);
        // The load brings the balance in memory in line with the store before the question is
        // asked.
        CurrencyManager::LoadCurrency();
        EXPECT_EQ(gameManager->IsNewUser(), c.expected)
            << "level index " << c.levelIndex << ", money " << c.money;
    }
}

TEST_F(GameManagerTest, FirstPeriodicSaveAfter60SecondsThenEveryInterval) {
    UseRemote(R"({"save_time_interval": 10})");
    BuildShell();
    Frames(1);
    CurrencyManager::AddCurrency(250);
    // With the first frame this makes 3599 frames, one short of 3600. The interval of 10 s
    // therefore does not bring the first save forward.
    Frames(3598); // game time 59.98 s
    EXPECT_EQ(gameManager->saveCount(), 0);
    EXPECT_FALSE(StoredSettings::HasKey("Currency"));
    Frames(1); // 60 s
    EXPECT_EQ(gameManager->saveCount(), 1);
    EXPECT_EQ(StoredSettings::GetInt("Currency"), 250);
    // This ends at frame 4199, one short of 70 s, so the second save is still due.
    Frames(599);
    EXPECT_EQ(gameManager->saveCount(), 1);
    Frames(1); // 70 s
    EXPECT_EQ(gameManager->saveCount(), 2);
    Frames(600); // 80 s
    EXPECT_EQ(gameManager->saveCount(), 3);
}

TEST_F(GameManagerTest, SaveTimesFollowTheTimeScale) {
    UseRemote(R"({"save_time_interval": 30})");
    BuildShell();
    // At double speed 1800 frames are 60 s of game time but only 30 s of real time. The interval
    // plays no part, as only the first save is checked.
    orbit::Time::SetTimeScale(2.0f);
    Frames(1799); // 59.97 s of game time
    EXPECT_EQ(gameManager->saveCount(), 0);
    Frames(1);
    EXPECT_EQ(gameManager->saveCount(), 1);
}

TEST_F(GameManagerTest, ReEnablingDoesNotDoubleThePeriodicSave) {
    UseRemote(R"({"save_time_interval": 10})");
    BuildShell();
    // If enabling again started a second timer beside the first, the count at 60 s would be 2.
    gameManager->SetEnabled(false);
    gameManager->SetEnabled(true);
    AdvanceTo(60.0);
    EXPECT_EQ(gameManager->saveCount(), 1);
    AdvanceTo(70.0);
    EXPECT_EQ(gameManager->saveCount(), 2);
}

TEST_F(GameManagerTest, PauseAndResumeEachSaveTheMoney) {
    UseRemote("{}");
    BuildShell();
    Frames(1);
    CurrencyManager::AddCurrency(10);
    scene->SendApplicationPause(true);
    EXPECT_EQ(StoredSettings::GetInt("Currency", -1), 10);
    CurrencyManager::AddCurrency(5);
    // The resume has to write as well: the 5 added during the pause brings the stored value from
    // 10 to 15.
    scene->SendApplicationPause(false);
    EXPECT_EQ(StoredSettings::GetInt("Currency", -1), 15);
    CurrencyManager::AddCurrency(5);
    scene->SendApplicationQuit();
    EXPECT_EQ(StoredSettings::GetInt("Currency", -1), 20);
    EXPECT_EQ(gameManager->saveCount(), 0); // only the money, not a full save
}

TEST_F(GameManagerTest, WithTheLevelSystemOnSavesGoToTheLevelKeyOnly) {
    StoredSettings::SetInt(LevelManager::LevelIndexKey, 2);
    UseRemote(R"({"level_system_active": true})");
    BuildShell();
    Frames(1);
    CurrencyManager::AddCurrency(700);
    AdvanceTo(60.0);
    // The activation flag was not set before the build, yet the save goes to the level key, unlike
    // the first load, which needs the flag too.
    EXPECT_EQ(StoredSettings::GetInt("3Currency", -1), 700);
    EXPECT_FALSE(StoredSettings::HasKey("Currency"));
}

TEST_F(GameManagerTest, MoneyLabelShowsTheBalanceOnlyAfterARefresh) {
    StoredSettings::SetInt("Currency", 15000);
    UseRemote("{}");
    BuildShell();
    // A fixed separator keeps the expected texts independent of the locale.
    Helpers::SetDecimalSeparator(".");
    Frames(1); // the label's start refreshes after the game manager's load
    orbit::Text* label = moneyText->label();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "15.00K");

    StoredSettings::SetInt("Currency", 20);
    // A load announces nothing, so the label goes on showing the old amount until an event
    // refreshes it.
    CurrencyManager::LoadCurrency();
    EXPECT_EQ(label->text, "15.00K");
    EventManager::OnLevelReset.Invoke();
    EXPECT_EQ(label->text, "20");
    // An add announces the new balance, so the label follows at once: 20 + 9980 = 10000, the
    // smallest amount written with a suffix.
    CurrencyManager::AddCurrency(9980);
    EXPECT_EQ(label->text, "10.00K");

    // A disabled label no longer follows announcements: the balance is now 15000 and the text
    // stays.
    moneyText->SetEnabled(false);
    CurrencyManager::AddCurrency(5000);
    EXPECT_EQ(label->text, "10.00K");
}
