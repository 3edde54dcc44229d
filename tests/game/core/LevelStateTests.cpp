/*
 * Checks that the level number is the stored index plus one, and that the running flag is a static
 * which a fresh world clears.
 */
#include <gtest/gtest.h>

#include "game/core/LevelState.h"
#include "platform/StoredSettings.h"
#include "tests/support/FreshWorld.h"

using orbit::platform::StoredSettings;

class LevelStateTest : public ::testing::Test {
protected:
    void SetUp() override { UseFreshWorld(); }
    void TearDown() override { UseFreshWorld(); }
};

TEST_F(LevelStateTest, AFreshInstallIsOnLevelOne) {
    EXPECT_EQ(LevelState::LevelIndex(), 0);
    EXPECT_EQ(LevelState::GetCurrentLevel(), 1);
    EXPECT_FALSE(LevelState::isLevelStarted);
}

TEST_F(LevelStateTest, TheLevelNumberFollowsTheStoredIndexAtOnce) {
    // No load call stands between the write and the read: index 4 gives level 5 at once, and an
    // emptied store gives level 1 again.
    StoredSettings::SetInt(LevelState::LevelIndexKey, 4);
    EXPECT_EQ(LevelState::GetCurrentLevel(), 5);
    StoredSettings::DeleteAll();
    EXPECT_EQ(LevelState::GetCurrentLevel(), 1);
}

TEST_F(LevelStateTest, ResetClearsTheRunningFlag) {
    LevelState::isLevelStarted = true;
    UseFreshWorld();
    EXPECT_FALSE(LevelState::isLevelStarted);
}
