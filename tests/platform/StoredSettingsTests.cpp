/*
 * Reads and writes integer settings through the process-wide Storage, which the fixture resets
 * around each test. The tests cover defaults, the range of an int, deletion, and what survives a
 * change of database. Records from SaveStore appear beside the settings to show that deleting
 * settings leaves them alone.
 */
#include "platform/StoredSettings.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/SaveStore.h"
#include "platform/SaveTransaction.h"
#include "platform/Storage.h"
#include "platform/TempDir.h"

namespace orbit::platform {
namespace {

class StoredSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { Storage::Reset(); }
    void TearDown() override { Storage::Reset(); }
};

TEST_F(StoredSettingsTest, MissingKeysReadAsTheirDefault) {
    EXPECT_EQ(StoredSettings::GetInt("Currency"), 0);
    EXPECT_EQ(StoredSettings::GetInt("Sound", 1), 1);
    // Reading with a default must not create the key.
    EXPECT_FALSE(StoredSettings::HasKey("Sound"));
}

TEST_F(StoredSettingsTest, KeepsTheFull32BitRange) {
    for (const int value : {0, -1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        ASSERT_TRUE(StoredSettings::SetInt("Currency", value));
        // The default 5 is none of the values tried, so a fallback would show.
        EXPECT_EQ(StoredSettings::GetInt("Currency", 5), value);
    }
}

TEST_F(StoredSettingsTest, ValueOutsideTheRangeReadsAsTheDefault) {
    // Written straight to the 64-bit table, past SetInt. The low 32 bits of 2^40 are all zero, so
    // plain narrowing would read 0 and not the default 7.
    Storage::Current().SetSetting("Currency", 1LL << 40); // a file edited by hand
    EXPECT_EQ(StoredSettings::GetInt("Currency", 7), 7);
}

TEST_F(StoredSettingsTest, DeleteAllEmptiesTheSettingsOnly) {
    StoredSettings::SetInt("Currency", 10);
    StoredSettings::SetInt("TutorialPlayed", 1);
    SaveStore::SetRecord("BallStats0", "{\"ballLevels\":[1,2,0]}");
    ASSERT_TRUE(StoredSettings::DeleteKey("TutorialPlayed"));
    EXPECT_FALSE(StoredSettings::HasKey("TutorialPlayed"));
    EXPECT_TRUE(StoredSettings::HasKey("Currency"));

    ASSERT_TRUE(StoredSettings::DeleteAll());
    EXPECT_FALSE(StoredSettings::HasKey("Currency"));
    EXPECT_EQ(SaveStore::GetRecord("BallStats0"), "{\"ballLevels\":[1,2,0]}");
}

TEST_F(StoredSettingsTest, ResetForgetsTheDatabaseAndUseInstallsAFileOne) {
    StoredSettings::SetInt("Currency", 3);
    Storage::Reset();
    EXPECT_FALSE(StoredSettings::HasKey("Currency")); // a new in-memory store

    testing::TempDir dir;
    Storage::Use(Database::Open(dir.Path()));
    {
        // The block ends the transaction before Reset drops the database it works on; without it
        // the transaction would outlive that database.
        SaveTransaction save; // on the current database
        StoredSettings::SetInt("Currency", 42);
        SaveStore::SetInt("BallSystemCount", 2);
    }
    Storage::Reset(); // what a restart does
    // Reset has dropped the old database, so the values below can only come from the files in the
    // directory.
    Storage::Use(Database::Open(dir.Path()));
    EXPECT_TRUE(Storage::Current().IsPersistent());
    EXPECT_EQ(StoredSettings::GetInt("Currency"), 42);
    EXPECT_EQ(SaveStore::GetInt("BallSystemCount"), 2);
}

} // namespace
} // namespace orbit::platform
