// The real game's saves under faults: what a pause, a resume and a quit commit, and a game whose
// saves fail for a while.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "engine/Debug.h"
#include "engine/Scene.h"
#include "game/balls/BallSystemController.h"
#include "game/core/CurrencyManager.h"
#include "game/core/GameManager.h"
#include "game/core/Helpers.h"
#include "game/core/LevelState.h"
#include "game/core/ManagerLocator.h"
#include "game/level/LevelManager.h"
#include "game/ui/popups/OfflinePanel.h"
#include "game/ui/tutorial/TutorialController.h"
#include "platform/Database.h"
#include "platform/SaveCode.h"
#include "platform/SaveStore.h"
#include "platform/Storage.h"
#include "platform/StoredSettings.h"
#include "platform/WallClock.h"
#include "reliability/GameRun.h"

using orbit::platform::Database;
using orbit::platform::Storage;
using reliability::GameRun;

namespace {

// Counts the writer's commits, each made slow like a busy disk's, so a save not waited for is
// still on its way when the notification returns.
int CountCommit(void* commits) {
    ++*static_cast<int*>(commits);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    return 0; // let it commit
}

// One number another program reading the file finds with `sql`.
int OnDisk(const std::filesystem::path& file, const char* sql = "SELECT count(*) FROM settings") {
    sqlite3* other = nullptr;
    int rows = -1;
    if (sqlite3_open_v2(file.c_str(), &other, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_exec(
            other, sql,
            [](void* out, int, char** values, char**) {
                *static_cast<int*>(out) = std::atoi(values[0]);
                return 0;
            },
            &rows, nullptr);
    }
    sqlite3_close(other);
    return rows;
}

// Every component saves its part on these notifications; a kill between two commits would keep
// money of one moment with balls of another, so each notification must be one commit. A paused or
// quitting game may be ended at once, so those saves are on disk when the notification returns.
TEST(SaveFaults, PauseResumeAndQuitAreOneSaveEach) {
    struct Notification {
        const char* name;
        std::function<void(GameSession&)> send;
        bool onDiskAtReturn;
    };
    const Notification notifications[] = {
        {"pause", [](GameSession& s) { s.Pause(); }, true},
        {"resume", [](GameSession& s) { s.Resume(); }, false},
        {"quit", [](GameSession& s) { s.Quit(); }, true},
    };
    for (const auto& [name, send, onDiskAtReturn] : notifications) {
        SCOPED_TRACE(name);
        GameRun game({}, true);
        ASSERT_TRUE(game.OpenGame());
        game.Frames(60);
        ASSERT_NE(game.BuySomething(), "") << game.lastError();
        Database& db = Storage::Current();
        int commits = 0; // of the file, by the save writer
        sqlite3_commit_hook(db.FileHandle(), CountCommit, &commits);
        send(game.session());
        if (onDiskAtReturn) {
            EXPECT_EQ(OnDisk(db.FilePath(), "SELECT value FROM settings WHERE key = 'Currency'"),
                      CurrencyManager::CurrentCurrency());
        }
        sqlite3_commit_hook(db.FileHandle(), nullptr, nullptr);
        EXPECT_EQ(commits, 1);
        EXPECT_EQ(db.GetSetting(CurrencyManager::CurrencyKey), CurrencyManager::CurrentCurrency());
    }
}

// The window's first start keeps the disk out of its first frame: what it writes is one save,
// committed once that frame is shown, or by the first notification's save if that comes sooner.
TEST(SaveFaults, TheWindowsFirstStartIsOneSaveCommittedWhenItsFirstFrameIsShown) {
    const std::pair<const char*, std::function<void(GameSession&)>> ends[] = {
        {"first frame shown", [](GameSession& s) { s.FirstFrameShown(); }},
        {"pause", [](GameSession& s) { s.Pause(); }},
        {"quit", [](GameSession& s) { s.Shutdown(); }},
    };
    for (const auto& [name, end] : ends) {
        SCOPED_TRACE(name);
        orbit::platform::testing::TempDir dir;
        GameSessionOptions options;
        options.dataDir = (dir / "data").string();
        options.holdSavesUntilShown = true;
        GameSession session(options);
        session.Frames(3);
        const auto file = Storage::Current().FilePath();
        EXPECT_TRUE(Storage::Current().InTransaction());
        EXPECT_EQ(OnDisk(file), 0);
        end(session);
        Storage::Current().WaitForWriter();
        EXPECT_GT(OnDisk(file), 0);
        if (!session.started()) continue;
        EXPECT_FALSE(Storage::Current().InTransaction());
        session.Restart(); // a restart's frames are shown at once: nothing is held
        EXPECT_FALSE(Storage::Current().InTransaction());
    }
}

// Saves that fail (another program holds the file's write lock: the same for the game as a full
// disk) must not undo a won level in play, and the first save that works writes it.
TEST(SaveFaults, AWonLevelStaysWonWhileSavesFailAndTheFirstSaveThatWorksKeepsIt) {
    orbit::LogCapture quiet; // the failing saves say so
    GameRun game({}, true);
    ASSERT_TRUE(game.OpenGame());
    game.Frames(30);
    Database& db = Storage::Current();
    sqlite3_busy_timeout(db.FileHandle(), 1);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db.FilePath().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    LevelManager& levels = *ManagerLocator::Instance()->levelManager;
    for (int level : {2, 3}) {
        levels.NextLevel();
        game.Frames(30);
        EXPECT_EQ(LevelState::GetCurrentLevel(), level);
        ASSERT_TRUE(game.Line("print text LevelText"));
        EXPECT_EQ(game.LastPrinted(), "LEVEL " + std::to_string(level));
    }
    const char* const levelOnDisk =
        "SELECT coalesce(max(value), 0) FROM settings WHERE key = 'LevelIndexKey'";
    db.WaitForWriter();
    EXPECT_EQ(OnDisk(db.FilePath(), levelOnDisk), 0); // nothing reached the file

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ManagerLocator::Instance()->gameManager->SaveGameState();
    db.WaitForWriter();
    EXPECT_EQ(OnDisk(db.FilePath(), levelOnDisk), 2);
    EXPECT_EQ(db.GetSetting(LevelState::LevelIndexKey), 2);
    EXPECT_EQ(db.GetSetting(CurrencyManager::CurrencyKey), CurrencyManager::CurrentCurrency());
    EXPECT_EQ(LevelState::GetCurrentLevel(), 3);
}

} // namespace

// [A start's first frames] ----------------------------------------------------------------------
// Until a start has loaded what it saves, a pause or a quit must save none of it: the money is
// still 0 and the moment of the last save not yet counted as time away.

namespace {

constexpr std::int64_t kLeftAt = 1800000000; // UTC seconds: the player's last save
constexpr std::int64_t kAway = 7200;         // and the time away since, offline_max_minutes
constexpr int kMoney = 123456;

std::map<std::string, std::string> Rows(Database& db) {
    std::map<std::string, std::string> rows;
    for (const auto& [key, value] : db.AllSettings())
        rows[key] = std::to_string(value);
    for (const auto& [key, value] : db.AllRecords())
        rows[key] = value;
    return rows;
}

// A save as a player leaves it: balls and rings bought, button levels, statistics, the money and
// the moment of the save; then the player is away for two hours.
void PlayAndLeave(GameRun& game) {
    orbit::platform::WallClock::StopAt(kLeftAt);
    ASSERT_TRUE(game.OpenGame());
    game.Frames(600);
    for (int i = 0; i < 8; ++i) {
        game.BuySomething();
        game.Frames(30);
    }
    CurrencyManager::SpendCurrency(CurrencyManager::CurrentCurrency() - kMoney);
    game.session().Shutdown();
    orbit::platform::WallClock::Advance(kAway);
}

GameSessionOptions OptionsOf(const GameRun& game, bool window) {
    GameSessionOptions options;
    options.dataDir = (game.dir() / "data").string();
    options.remoteConfig = (game.dir() / "remote-config.json").string();
    options.holdSavesUntilShown = window;
    return options;
}

} // namespace

TEST(SaveFaults, ANotificationBeforeTheStartLoadedTheSaveChangesNothingInIt) {
    struct FirstFrames {
        const char* name;
        bool window; // the window's start: its first save is held until its first frame is shown
        bool quits;  // else the game plays on after it
        std::function<void(GameSession&)> end;
    };
    const FirstFrames cases[] = {
        {"quit in frame 1", false, true,
         [](GameSession& s) {
             s.Frames(1);
             s.Quit();
         }},
        {"pause and resume in frame 1", false, false,
         [](GameSession& s) {
             s.Frames(1);
             s.Pause();
             s.Resume();
         }},
        {"the window loses the focus in frame 1", true, false,
         [](GameSession& s) {
             s.Frames(1);
             s.Pause();
             s.Resume();
         }},
        {"quit one frame after a restart", false, true,
         [](GameSession& s) {
             s.Frames(1);
             s.Restart();
             s.Frames(1);
             s.Quit();
         }},
        {"quit one frame after an import in the game", false, true,
         [](GameSession& s) {
             s.Start();
             orbit::platform::SaveCode::RequestImport(
                 orbit::platform::SaveCode::Export(Storage::Current()).code);
             s.Frames(2); // the first frame takes the import and starts again
             s.Quit();
         }},
    };
    for (const char* remote : {R"({"offline_income_active":true})",
                               R"({"offline_income_active":true,"level_system_active":true})"}) {
        for (const FirstFrames& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " with " + remote);
            GameRun game(remote, true);
            PlayAndLeave(game);
            const auto left = Rows(*Database::Open(game.dir() / "data"));
            auto session = std::make_unique<GameSession>(OptionsOf(game, c.window));
            c.end(*session);
            EXPECT_EQ(Rows(Storage::Current()), left);

            if (c.quits) {
                session.reset();
                session = std::make_unique<GameSession>(OptionsOf(game, false));
            }
            session->Frames(10);
            EXPECT_EQ(CurrencyManager::CurrentCurrency(), kMoney);
            const auto* panel = orbit::Scene::Current()->FindIncludingInactive("OfflinePanel");
            ASSERT_NE(panel, nullptr);
            EXPECT_EQ(panel->GetComponent<OfflinePanel>()->awaySeconds(), kAway);
        }
    }
    orbit::platform::WallClock::Reset();
}

// A save that holds money but no tutorial flag (kept without its settings, or from elsewhere): the
// tutorial's grant, made as the scene is enabled and before the start loads the money, is added to
// what every money key holds instead of being stored over it.
TEST(SaveFaults, TheTutorialsGrantAddsToTheStoredMoneyInsteadOfReplacingIt) {
    struct Save {
        const char* name;
        const char* remote;
        bool levelSystem;
    };
    const Save saves[] = {
        {"global money", "{}", false},
        {"level-scoped money", R"({"level_system_active":true})", true},
    };
    constexpr int kGlobal = 777;
    for (const Save& c : saves) {
        SCOPED_TRACE(c.name);
        GameRun game(c.remote);
        game.Start();
        orbit::platform::StoredSettings::SetInt(CurrencyManager::CurrencyKey,
                                                c.levelSystem ? kGlobal : kMoney);
        if (c.levelSystem) {
            orbit::platform::StoredSettings::SetInt(Helpers::LevelSystemActivatedKey, 1);
            orbit::platform::StoredSettings::SetInt("1Currency", kMoney);
        }
        ASSERT_TRUE(game.OpenGame());
        game.Frames(2);
        const int grant = ManagerLocator::Instance()->tutorialController->CalculateTutorialCost();
        ASSERT_GT(grant, 0);
        EXPECT_EQ(CurrencyManager::CurrentCurrency(), kMoney + grant);
        EXPECT_EQ(orbit::platform::StoredSettings::GetInt(CurrencyManager::CurrencyKey, 0),
                  (c.levelSystem ? kGlobal : kMoney) + grant);
        EXPECT_EQ(orbit::platform::StoredSettings::GetInt("1Currency", 0),
                  (c.levelSystem ? kMoney : 0) + grant);
    }
}

// [Away earnings across a quit] --------------------------------------------------------------------

// An offer the player has not collected, and away time whose side run is still under way, outlive
// a quit: the next start offers them again; once collected they are gone, paid once.
TEST(SaveFaults, AnAwayOfferNotCollectedIsOfferedAgainAfterAQuitAndPaidOnce) {
    struct Case {
        const char* name;
        int levelIndex;
        int framesBeforeQuit;
    };
    const Case cases[] = {
        {"the offer on screen", 0, 30},
        {"the side run still under way", 2, 3}, // level 3's swinging system is run over the whole time
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        orbit::platform::WallClock::StopAt(kLeftAt);
        GameRun game(R"({"offline_income_active":true})", true);
        game.Start();
        orbit::platform::StoredSettings::SetInt(LevelState::LevelIndexKey, c.levelIndex);
        if (c.levelIndex == 2) { // every system with balls, the swinging one too
            orbit::platform::SaveStore::SetInt(BallSystemController::BallSystemCountKey, 3);
            for (int i = 0; i < 3; ++i) {
                orbit::platform::SaveStore::SetRecord("BallStats" + std::to_string(i),
                                                      R"({"ballLevels":[2,2,1]})");
                orbit::platform::SaveStore::SetRecord("BallCircleStats" + std::to_string(i),
                                                      R"({"ballCircleLevel":3,"ballCircleCount":2})");
            }
        }
        ASSERT_TRUE(game.OpenGame());
        game.Frames(60);
        game.session().Shutdown();
        orbit::platform::WallClock::Advance(1800);
        GameSession* session = nullptr;
        const auto panel = [&session] {
            return session->scene().FindIncludingInactive("OfflinePanel")->GetComponent<OfflinePanel>();
        };

        int offered = 0;
        {
            GameSession back(OptionsOf(game, false));
            session = &back;
            back.Frames(c.framesBeforeQuit);
            EXPECT_EQ(panel()->awayEarningsPending(), c.levelIndex == 2);
            offered = panel()->offeredAmount();
            EXPECT_EQ(offered > 0, c.levelIndex == 0);
        } // quit with the panel open
        int collected = 0;
        {
            GameSession again(OptionsOf(game, false));
            session = &again;
            again.Frames(1);
            for (int i = 0; i < 600 && panel()->offeredAmount() == 0; ++i)
                again.Frames(1);
            EXPECT_EQ(panel()->awaySeconds(), 1800);
            ASSERT_GT(panel()->offeredAmount(), 0);
            if (offered > 0) {
                EXPECT_EQ(panel()->offeredAmount(), offered);
            }
            const int before = CurrencyManager::CurrentCurrency();
            collected = panel()->offeredAmount();
            panel()->OnClickCollect();
            EXPECT_EQ(CurrencyManager::CurrentCurrency(), before + collected);
            collected = CurrencyManager::CurrentCurrency();
        }

        GameSession later(OptionsOf(game, false));
        session = &later;
        later.Frames(10);
        EXPECT_EQ(panel()->offeredAmount(), 0);
        EXPECT_FALSE(panel()->awayEarningsPending());
        EXPECT_EQ(Storage::Current().GetSetting(CurrencyManager::CurrencyKey), collected);
    }
    orbit::platform::WallClock::Reset();
}
