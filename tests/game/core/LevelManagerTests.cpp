/*
 * Checks that the level number is the stored index plus one, read from storage at each call, and
 * that a reset clears the running flag.
 */
#include <gtest/gtest.h>

#include "content/core/GameStatics.h"
#include "game/level/LevelManager.h"
#include "platform/StoredSettings.h"

using orbit::platform::StoredSettings;

class LevelNumberTest : public ::testing::Test {
protected:
    // Storage and statics are shared by the whole process, so they are reset on both sides of each
    // test.
    void SetUp() override { GameStatics::ResetAll(); }
    void TearDown() override { GameStatics::ResetAll(); }
};

TEST_F(LevelNumberTest, AFreshInstallIsOnLevelOne) {
    EXPECT_EQ(LevelManager::LevelIndex(), 0);
    EXPECT_EQ(LevelManager::GetCurrentLevel(), 1);
    EXPECT_FALSE(LevelManager::isLevelStarted);
}

TEST_F(LevelNumberTest, TheLevelNumberFollowsTheStoredIndexAtOnce) {
    StoredSettings::SetInt(LevelManager::LevelIndexKey, 4);
    EXPECT_EQ(LevelManager::GetCurrentLevel(), 5);
    // With the index gone the number falls back to 1 at once, so no earlier 5 is remembered.
    StoredSettings::DeleteAll();
    EXPECT_EQ(LevelManager::GetCurrentLevel(), 1);
}

TEST_F(LevelNumberTest, ResetClearsTheRunningFlag) {
    LevelManager::isLevelStarted = true;
    GameStatics::ResetAll();
    EXPECT_FALSE(LevelManager::isLevelStarted);
}
