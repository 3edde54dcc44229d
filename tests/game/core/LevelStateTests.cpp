/*
 * Checks that the level state derives its number from the stored index on each call, and that a
 * reset clears the running flag.
 */
#include <gtest/gtest.h>

#include "content/core/GameStatics.h"
#include "game/core/LevelState.h"
#include "platform/StoredSettings.h"

using orbit::platform::StoredSettings;

class LevelStateTest : public ::testing::Test {
protected:
    // The state is static and outlives a test, so it is reset before and after each one.
    void SetUp() override { GameStatics::ResetAll(); }
    void TearDown() override { GameStatics::ResetAll(); }
};

TEST_F(LevelStateTest, AFreshInstallIsOnLevelOne) {
    EXPECT_EQ(LevelState::LevelIndex(), 0);
    EXPECT_EQ(LevelState::GetCurrentLevel(), 1);
    EXPECT_FALSE(LevelState::isLevelStarted);
}

TEST_F(LevelStateTest, TheLevelNumberFollowsTheStoredIndexAtOnce) {
    StoredSettings::SetInt(LevelState::LevelIndexKey, 4);
    // Index 4 reads as level 5 straight after the write, with no load step between.
    EXPECT_EQ(LevelState::GetCurrentLevel(), 5);
    StoredSettings::DeleteAll();
    EXPECT_EQ(LevelState::GetCurrentLevel(), 1);
}

TEST_F(LevelStateTest, ResetClearsTheRunningFlag) {
    LevelState::isLevelStarted = true;
    GameStatics::ResetAll();
    EXPECT_FALSE(LevelState::isLevelStarted);
}
