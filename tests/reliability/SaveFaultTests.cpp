// The real game's saves under faults: what a pause, a resume and a quit commit, and a game whose
// saves fail for a while.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <string>

#include "engine/Debug.h"
#include "game/core/CurrencyManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelState.h"
#include "game/core/ManagerLocator.h"
#include "game/level/LevelManager.h"
#include "platform/Database.h"
#include "platform/Storage.h"
#include "reliability/GameRun.h"

using orbit::platform::Database;
using orbit::platform::Storage;
using reliability::GameRun;

namespace {

int CountCommit(void* commits) {
    ++*static_cast<int*>(commits);
    return 0; // let it commit
}

// Every component saves its part on these notifications; a kill between two commits would keep
// money of one moment with balls of another, so each notification must be one commit.
TEST(SaveFaults, PauseResumeAndQuitAreOneSaveEach) {
    const std::pair<const char*, std::function<void(GameSession&)>> notifications[] = {
        {"pause", [](GameSession& s) { s.Pause(); }},
        {"resume", [](GameSession& s) { s.Resume(); }},
        {"quit", [](GameSession& s) { s.Quit(); }},
    };
    for (const auto& [name, send] : notifications) {
        SCOPED_TRACE(name);
        GameRun game({}, true);
        ASSERT_TRUE(game.OpenGame());
        game.Frames(60);
        ASSERT_NE(game.BuySomething(), "") << game.lastError();
        Database& db = Storage::Current();
        int commits = 0;
        sqlite3_commit_hook(db.NativeHandle(), CountCommit, &commits);
        send(game.session());
        sqlite3_commit_hook(db.NativeHandle(), nullptr, nullptr);
        EXPECT_EQ(commits, 1);
        EXPECT_EQ(db.GetSetting(CurrencyManager::CurrencyKey), CurrencyManager::CurrentCurrency());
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
    sqlite3_busy_timeout(db.NativeHandle(), 1);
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
    EXPECT_EQ(db.GetSetting(LevelState::LevelIndexKey).value_or(0), 0); // nothing reached the file

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ManagerLocator::Instance()->gameManager->SaveGameState();
    EXPECT_EQ(db.GetSetting(LevelState::LevelIndexKey), 2);
    EXPECT_EQ(db.GetSetting(CurrencyManager::CurrencyKey), CurrencyManager::CurrentCurrency());
    EXPECT_EQ(LevelState::GetCurrentLevel(), 3);
}

} // namespace
