/*
 * Stores text records by key and reads some of them back as integers. SetInt writes the number as
 * its JSON text, and GetInt parses that text and gives the caller's default when it is not a whole
 * number that fits an int. The tests share the process-wide Storage, so the fixture resets it on
 * both sides of each test.
 */
#include "platform/SaveStore.h"

#include <gtest/gtest.h>

#include "platform/Storage.h"
#include "platform/StoredSettings.h"

namespace orbit::platform {
namespace {

class SaveStoreTest : public ::testing::Test {
protected:
    void SetUp() override { Storage::Reset(); }
    void TearDown() override { Storage::Reset(); }
};

TEST_F(SaveStoreTest, RecordsRoundTripAsGiven) {
    EXPECT_FALSE(SaveStore::GetRecord("BallCircleStats0").has_value());
    const std::string record = "{\"ballCircleLevel\":5,\"ballCircleCount\":2}";
    ASSERT_TRUE(SaveStore::SetRecord("BallCircleStats0", record));
    EXPECT_EQ(SaveStore::GetRecord("BallCircleStats0"), record);
    EXPECT_TRUE(SaveStore::HasKey("BallCircleStats0"));
    ASSERT_TRUE(SaveStore::DeleteKey("BallCircleStats0"));
    EXPECT_FALSE(SaveStore::HasKey("BallCircleStats0"));
}

TEST_F(SaveStoreTest, IntegersAreJsonNumbersAndBadOnesReadAsTheDefault) {
    ASSERT_TRUE(SaveStore::SetInt("BallSystemCount", -3));
    EXPECT_EQ(SaveStore::GetRecord("BallSystemCount"), "-3");
    EXPECT_EQ(SaveStore::GetInt("BallSystemCount", 1), -3);

    struct Case {
        const char* stored;
        int expected;
    };
    // The default 9 differs from every valid row, so a fallback cannot pass for a parsed value.
    // The lowest int is written as -2147483647 - 1 because the literal 2147483648 does not fit an
    // int.
    const Case cases[] = {
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", 9},
        {"18446744073709551615", 9},
        {"1.5", 9},
        {"\"4\"", 9},
        {"{\"n\":4}", 9},
        {"", 9},
        {"4 trailing", 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        SaveStore::SetRecord("n", c.stored);
        EXPECT_EQ(SaveStore::GetInt("n", 9), c.expected);
    }
}

TEST_F(SaveStoreTest, SettingsAndRecordsAreSeparateTables) {
    // The same key gets a different value in each table, so a shared row would make one of the two
    // reads wrong.
    StoredSettings::SetInt("Currency", 1);
    SaveStore::SetInt("Currency", 2);
    EXPECT_EQ(StoredSettings::GetInt("Currency"), 1);
    EXPECT_EQ(SaveStore::GetInt("Currency"), 2);
}

} // namespace
} // namespace orbit::platform
