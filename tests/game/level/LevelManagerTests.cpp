/*
 * Runs the whole game scene to check how levels are chosen, loaded, started, won and left. A
 * stored zero-based index gives the level number, the remote order turns that number into a record
 * id, and loading the record replaces the level copy and its ball systems. Advancing has two
 * modes: the old system wipes the progress, while the level system keeps a separate state for each
 * level under keys that begin with the level number. Stored values have to be in place before the
 * scene is built, since the first frame reads them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "content/level/LevelRecords.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "game/core/EventManager.h"
#include "game/core/Helpers.h"
#include "game/level/LevelData.h"
#include "game/services/SoundManager.h"
#include "platform/SaveStore.h"
#include "tests/game/level/LevelFixture.h"

using orbit::platform::SaveStore;
using orbit::platform::StoredSettings;

// Adds nothing to the fixture; it only gives these tests their own suite name.
class LevelManagerTest : public LevelGameTest {};

// --- Level order ---------------------------------------------------------------------------------

struct OrderCase {
    const char* order;
    // Zero-based position in the order from which play repeats once all entries have been used.
    int loopStart;
    std::vector<int> ids; // for the level numbers 1, 2, 3 ...
};

// Past the last entry, the expected position is loopStart + (level - 1 - size) % (size -
// loopStart). For "5,6,7,8" with loop start 2, level 8 gives 2 + 3 % 2 = 3, which is id 8.
TEST_F(LevelManagerTest, LevelOrderPlaysTheEntriesThenLoopsFromTheLoopStart) {
    const OrderCase cases[] = {
        {"1,2,3", 0, {1, 2, 3, 1, 2, 3, 1, 2, 3}},
        {"5,6,7,8", 2, {5, 6, 7, 8, 7, 8, 7, 8, 7, 8}},
        {"3,1,2", 1, {3, 1, 2, 1, 2, 1, 2}},
        // Not a number: the entry's position modulo the 3 records.
        {"1,x,3", 0, {1, 2, 3, 1, 2}},
        {"2", 0, {2, 2, 2}},
    };
    for (const OrderCase& c : cases) {
        // Each case is a complete new game, so the store is renewed first and the scene is dropped
        // at the end of the pass, before the next renewal.
        UseFreshWorld();
        BuildGame(std::string(R"({"level_indexes":")") + c.order + R"(","level_loop_start_index":)" +
                  std::to_string(c.loopStart) + "}");
        for (std::size_t n = 0; n < c.ids.size(); ++n)
            EXPECT_EQ(levels->GetLevel(static_cast<int>(n) + 1), c.ids[n]) << c.order << " level " << n + 1;
        scene.reset();
    }
}

TEST_F(LevelManagerTest, ALoopStartOutsideTheEntriesIsTakenAsZeroWithOneWarning) {
    // 4 is the first position past the four entries, so it has to be refused just like -1 and 9.
    // Taken as zero, the whole order repeats: level 9 is at position 8 % 4 = 0, which is id 5.
    for (int bad : {-1, 4, 9}) {
        UseFreshWorld();
        // Opened before the build, so a warning logged while the scene loads is counted together
        // with those from the lookups below.
        orbit::LogCapture log;
        BuildGame(R"({"level_indexes":"5,6,7,8","level_loop_start_index":)" + std::to_string(bad) + "}");
        EXPECT_EQ(levels->GetLevel(5), 5) << bad;
        EXPECT_EQ(levels->GetLevel(6), 6) << bad;
        EXPECT_EQ(levels->GetLevel(9), 5) << bad;
        int warnings = 0;
        for (const auto& line : log.Lines())
            if (line.text.find("level_loop_start_index") != std::string::npos) ++warnings;
        EXPECT_EQ(warnings, 1) << bad;
        scene.reset();
    }
}

// --- Loading -------------------------------------------------------------------------------------

TEST_F(LevelManagerTest, AFreshInstallLoadsLevelOneOnTheStartScreen) {
    int resets = 0;
    // Registered before the build because the reset is raised during it. The listener holds a
    // reference to a local counter, so it is removed again before the test ends.
    orbit::ListenerId id = EventManager::OnLevelReset.AddListener([&] { ++resets; });
    BuildGame();
    EventManager::OnLevelReset.RemoveListener(id);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(levels->GetActiveLevelID(), 1);
    EXPECT_EQ(levels->GetCurrentLevelData(), LevelRecords()[0]);
    EXPECT_FALSE(LevelManager::isLevelStarted);
    EXPECT_TRUE(Shown("StartUI"));
    EXPECT_FALSE(Shown("WinUI"));
    EXPECT_EQ(Helpers::GetLastLoadedLevel(), 1);
    // One system with one level-1 ball and one level-1 ring; the add-system button hides itself.
    EXPECT_EQ(ActiveSystems(), 1);
    EXPECT_EQ(Balls(0)[0], 1);
    EXPECT_EQ(Rings(0).currentBallCircleCount(), 1);
    EXPECT_FALSE(Shown("AddSystemButton"));
    // The camera looks as the record says, under its sky (the framing places it).
    const LevelData& data = *LevelRecords()[0];
    orbit::Camera* camera = orbit::Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_NEAR(camera->transform().eulerAngles().x, data.cameraRot.x, 1e-3);
    EXPECT_EQ(camera->backgroundTop.r, data.skyBoxMat.top.r);
}

// Ids are one-based and wrap in both directions. With ten records, 13 gives (13 - 1) % 10 + 1 = 3,
// 0 gives 10 and -1 gives 9. A plain C++ remainder would turn the last two into negative
// positions.
TEST_F(LevelManagerTest, LevelIdsWrapOntoTheRecords) {
    BuildGame();
    std::vector<const LevelData*> ten;
    // Repeats the three real records to fill ten places, so each id still loads a valid level.
    for (int i = 0; i < 10; ++i)
        ten.push_back(LevelRecords()[static_cast<std::size_t>(i % 3)]);
    levels->levelDataList() = ten;
    const std::pair<int, int> cases[] = {{13, 3}, {10, 10}, {20, 10}, {0, 10}, {-1, 9}, {4, 4}};
    for (const auto& [id, record] : cases) {
        levels->LoadLevel(id);
        EXPECT_EQ(levels->GetActiveLevelID(), record) << id;
        Frames(1);
    }
}

TEST_F(LevelManagerTest, ALoadReplacesTheLevelCopyAtTheEndOfTheFrame) {
    BuildGame();
    orbit::GameObject* first = levels->currentLevel();
    ASSERT_NE(first, nullptr);
    // This reference reads as null once the object is destroyed, which shows when the old copy
    // goes without touching freed memory.
    orbit::Ref<orbit::GameObject> old(first);
    levels->StartLevel(1); // level number 2 without touching the stored index
    EXPECT_EQ(levels->GetActiveLevelID(), 2);
    EXPECT_EQ(LevelManager::LevelIndex(), 0);
    // The old copy outlives the load until the frame ends, so for a moment both copies exist.
    EXPECT_TRUE(old.Get() != nullptr);
    Frames(1);
    EXPECT_TRUE(old.Get() == nullptr);
    EXPECT_EQ(ActiveSystems(), 1);
    // The second record holds two systems, but only one of them is active after a load.
    EXPECT_EQ(BallSystemController::Instance()->ballSystems().size(), 2u);
}

TEST_F(LevelManagerTest, StartRaisesTheStartOnceBeforeTheFlagAndAWinClearsIt) {
    BuildGame();
    int starts = 0;
    // Starts as true so that the false expected below can only come from the listener having run
    // before the flag was set.
    bool startedSeen = true;
    orbit::ListenerId id = EventManager::OnLevelStart.AddListener([&] {
        ++starts;
        startedSeen = LevelManager::isLevelStarted;
    });
    ASSERT_TRUE(Tap("PlayButton"));
    EventManager::OnLevelStart.RemoveListener(id);
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(startedSeen);
    EXPECT_TRUE(LevelManager::isLevelStarted);
    EXPECT_FALSE(Shown("StartUI"));
    EXPECT_TRUE(Shown("InGameUI"));
    EXPECT_TRUE(Shown("BoosterRow"));
    // Raises the win directly instead of playing up to it; the flag and the screens must react
    // within this call.
    EventManager::OnLevelWin.Invoke();
    EXPECT_FALSE(LevelManager::isLevelStarted);
    EXPECT_TRUE(Shown("WinUI"));
    EXPECT_FALSE(Shown("InGameUI"));
    EXPECT_FALSE(Shown("BoosterRow"));
}

// Covers two ways to stop a level: disabling the component, and the previous-level event. The
// manager is enabled again in between, so the second part does not start from a disabled one.
TEST_F(LevelManagerTest, DisablingTheManagerStopsTheLevel) {
    BuildGame();
    levels->StartLevel();
    levels->SetEnabled(false);
    EXPECT_FALSE(LevelManager::isLevelStarted);
    levels->SetEnabled(true);
    levels->StartLevel();
    EventManager::OnPreviousLevel.Invoke();
    EXPECT_FALSE(LevelManager::isLevelStarted);
}

// --- Advancing in the old system -----------------------------------------------------------------

TEST_F(LevelManagerTest, OldSystemAdvanceStartsTheNextLevelFromNothing) {
    // The rate-us mark outlives the wipe only when it is 1; a stored 0 is removed along with the
    // rest. Both values run through the same advance.
    for (int rateUs : {0, 1}) {
        UseFreshWorld();
        StoredSettings::SetInt(LevelManager::LevelIndexKey, 3); // level 4
        StoredSettings::SetInt(Helpers::RateUsString, rateUs);
        StoredSettings::SetInt(SoundManager::SoundKey, 0);
        StoredSettings::SetInt("Currency", 5000);
        StoredSettings::SetInt("ButtonLevel0", 3);
        SaveStore::SetInt("BallSystemCount", 2);
        SaveStore::SetRecord("BallStats0", R"({"ballLevels":[2,2,1]})");
        SaveStore::SetRecord("BallStats1", R"({"ballLevels":[3]})");
        SaveStore::SetRecord("BallCircleStats0", R"({"ballCircleLevel":4,"ballCircleCount":3})");
        BuildGame();
        ASSERT_EQ(levels->GetActiveLevelID(), 1); // level 4 plays record 1 of "1,2,3"
        EXPECT_EQ(Priced("AddBallButton")->buttonLevel(), 3);
        // Level 2 balls and button level 3 show that the saved progress was really loaded, so the
        // fresh values after the advance mean something.
        EXPECT_EQ(Balls(0)[0], 2);

        ASSERT_TRUE(Tap("PlayButton"));
        EventManager::OnLevelWin.Invoke();
        ASSERT_TRUE(Tap("ContinueButton"));

        EXPECT_EQ(LevelManager::LevelIndex(), 4) << rateUs;
        EXPECT_EQ(levels->GetActiveLevelID(), 2);
        // The fallback of Setting is -1, so 0 here shows that the key was written and not just
        // removed.
        EXPECT_EQ(Setting("Currency"), 0);
        EXPECT_EQ(CurrencyManager::CurrentCurrency(), 0);
        EXPECT_EQ(Setting(TutorialController::TutorialPlayed), 1);
        EXPECT_EQ(HasSetting(Helpers::RateUsString), rateUs == 1);
        EXPECT_FALSE(HasSetting(SoundManager::SoundKey));
        EXPECT_FALSE(HasSetting("ButtonLevel0"));
        // The plain ball-system keys are gone: the new level has one system, one ball, one ring.
        for (const char* key : {"BallStats1", "BallCircleStats0"})
            EXPECT_FALSE(SaveStore::HasKey(key)) << key;
        EXPECT_EQ(ActiveSystems(), 1);
        EXPECT_EQ(Balls(0), (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0}));
        EXPECT_EQ(Rings(0).currentBallCircleCount(), 1);
        // Setting up the ring again from level 4 and count 3 would show here; the new level starts
        // with a single ring of level 1.
        EXPECT_EQ(Rings(0).currentBallCircleLevel(), 1);
        // A save on the start screen writes the new level's counts, not the old one's.
        locator->gameManager->SaveGameState();
        // Gives 3 if the button still held the old level's count, and -1 if nothing was saved.
        EXPECT_EQ(Setting("ButtonLevel0"), 0);
        ASSERT_TRUE(Tap("PlayButton"));
        EXPECT_EQ(Priced("AddBallButton")->buttonLevel(), 0);
        EXPECT_EQ(Priced("AddBallButton")->GetCurrentPrice(), 10);
        scene.reset();
    }
}

// --- Advancing and going back in the level system ------------------------------------------------

TEST_F(LevelManagerTest, LevelSystemKeepsEachLevelsMoneySystemsAndButtons) {
    StoredSettings::SetInt(LevelManager::LevelIndexKey, 3); // level 4
    StoredSettings::SetInt("Currency", 700);
    BuildGame(R"({"level_system_active":true})");
    // The first load carried the global state over to level 4's keys and activated the system.
    EXPECT_EQ(Setting(Helpers::LevelSystemActivatedKey), 1);
    EXPECT_EQ(Setting("4Currency"), 700);
    EXPECT_TRUE(SaveStore::HasKey("4BallSystemCount"));

    ASSERT_TRUE(Tap("PlayButton"));
    ASSERT_TRUE(Tap("AddBallButton")); // 10
    EXPECT_EQ(CurrencyManager::CurrentCurrency(), 690);
    EventManager::OnLevelWin.Invoke();
    ASSERT_TRUE(Tap("ContinueButton"));

    // Level 5, never played: money 0, a fresh system, button levels 0.
    EXPECT_EQ(LevelManager::GetCurrentLevel(), 5);
    EXPECT_EQ(CurrencyManager::CurrentCurrency(), 0);
    // Level 4's state must be filed under its own number although the live money already belongs
    // to level 5.
    EXPECT_EQ(Setting("4Currency"), 690);
    EXPECT_EQ(Setting("4ButtonLevel0"), 1);
    EXPECT_EQ(Balls(0)[1], 0);
    EXPECT_EQ(Helpers::GetLastLoadedLevel(), 5);
    ASSERT_TRUE(Tap("PlayButton"));
    EXPECT_TRUE(Shown("PreviousLevelButton"));
    EXPECT_FALSE(Shown("ForwardLevelButton")); // level 5 is the highest reached
    EXPECT_TRUE(Shown("NextLevelButton"));
    EXPECT_EQ(Priced("AddBallButton")->buttonLevel(), 0);
    // Earned on level 5 and not saved by hand: the step back has to store it under level 5's key
    // before level 4's money is loaded.
    CurrencyManager::AddCurrency(55);

    // Back to level 4: its money, its two balls and its button level return.
    ASSERT_TRUE(Tap("PreviousLevelButton"));
    EXPECT_FALSE(LevelManager::isLevelStarted);
    EXPECT_TRUE(Shown("StartUI"));
    EXPECT_EQ(LevelManager::GetCurrentLevel(), 4);
    EXPECT_EQ(Setting("5Currency"), 55);
    EXPECT_EQ(CurrencyManager::CurrentCurrency(), 690);
    // The replaced copy leaves at the end of the frame, so the balls are read after it.
    Frames(1);
    EXPECT_EQ(Balls(0)[0], 1);
    EXPECT_EQ(Balls(0)[1], 1);
    // Below the highest level reached the free control leads forward and the priced one hides.
    ASSERT_TRUE(Tap("PlayButton"));
    EXPECT_TRUE(Shown("ForwardLevelButton"));
    EXPECT_FALSE(Shown("NextLevelButton"));
    // Level 4's button count of 1 comes back, matching the one ball bought there.
    EXPECT_EQ(Priced("AddBallButton")->buttonLevel(), 1);

    // Forward for free: level 5 again with its own money, the level stopped.
    ASSERT_TRUE(Tap("ForwardLevelButton"));
    EXPECT_EQ(LevelManager::GetCurrentLevel(), 5);
    EXPECT_EQ(CurrencyManager::CurrentCurrency(), 55);
    EXPECT_FALSE(LevelManager::isLevelStarted);
    EXPECT_TRUE(Shown("StartUI"));
    EXPECT_FALSE(Shown("InGameUI"));
}

// Index 0 is the lowest there is; without the refusal the step back would store -1.
TEST_F(LevelManagerTest, PreviousLevelOnLevelOneIsRefused) {
    BuildGame(R"({"level_system_active":true})");
    orbit::LogCapture log;
    levels->PreviousLevel();
    EXPECT_EQ(LevelManager::LevelIndex(), 0);
    EXPECT_EQ(levels->GetActiveLevelID(), 1);
}

TEST_F(LevelManagerTest, EveryRecordBuildsItsSystemsAndLooks) {
    BuildGame();
    // Number of systems in records 1, 2 and 3. Each level starts with one of them active, and the
    // controller counts as multiple from two on.
    const int systems[] = {1, 2, 3};
    for (int id = 1; id <= 3; ++id) {
        levels->LoadLevel(id);
        // Lets the previous level copy go before the controller instance is read.
        Frames(1);
        BallSystemController& controller = *BallSystemController::Instance();
        EXPECT_EQ(static_cast<int>(controller.ballSystems().size()), systems[id - 1]) << id;
        EXPECT_EQ(controller.IsMultipleSystem(), id > 1) << id;
        EXPECT_EQ(ActiveSystems(), 1) << id;
        EXPECT_EQ(Balls(0)[0], 1) << id;
        EXPECT_NEAR(orbit::Camera::main()->transform().eulerAngles().x, LevelRecords()[id - 1]->cameraRot.x,
                    1e-3)
            << id;
        // Ends only because CanAddBallSystem turns false once the record's systems are all active;
        // for record 3 that takes two additions.
        while (controller.CanAddBallSystem())
            controller.AddNewBallSystem();
        // Gives the added systems a second of game time before they are counted.
        Frames(60);
        EXPECT_EQ(ActiveSystems(), systems[id - 1]) << id;
    }
}
