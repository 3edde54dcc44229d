/*
 * Checks how remote data becomes the fields and economy values of the config manager. ReadRemote
 * installs the JSON, builds the shell, which performs the read, and returns the warnings logged
 * meanwhile; only then does the fixture's remote pointer refer to the new manager. Fields are
 * filled once by that read, while economy values are looked up on each call for the level stored
 * at that time. A value that cannot be used leaves its default standing and is reported by one
 * warning.
 */
#include <gtest/gtest.h>

#include "support/CommaLocale.h"

#include <clocale>
#include <string>
#include <vector>

#include "game/core/RemoteConfigManager.h"
#include "game/level/LevelManager.h"
#include "platform/StoredSettings.h"
#include "tests/game/core/CoreFixture.h"

class RemoteConfigManagerTest : public CoreTest {};

TEST_F(RemoteConfigManagerTest, WithoutRemoteDataEveryFieldHasItsDefault) {
    EXPECT_TRUE(ReadRemote("{}").empty());
    const RemoteConfigManager& r = *remote;
    EXPECT_EQ(r.levelPrices, (std::vector<int>{2000000, 50000000}));
    EXPECT_EQ(r.ballPrices, (std::vector<int>{5, 25, 125, 625, 3125, 15625, 78125}));
    EXPECT_TRUE(r.isRingAnimActive);
    EXPECT_TRUE(r.isMergeParticleActive);
    for (bool flag :
         {r.isDebugConsoleActive, r.isTargetTextActive, r.isBannerActive, r.autoBoostActive,
          r.getLastMergedActive, r.rateUsActive, r.interActive, r.doubleIncomeActive, r.freeUpgradeAvailable,
          r.levelSystemActive, r.specialBallActive, r.interPerLevelActive})
        EXPECT_FALSE(flag);
    EXPECT_EQ(r.levelIndexes, "1,2,3");
    EXPECT_EQ(r.levelLoopIndex, 0);
    EXPECT_FLOAT_EQ(r.maxRotateSpeedValue, 1.7f);
    EXPECT_FLOAT_EQ(r.systemZoomRatio, 0.1f);
    EXPECT_FLOAT_EQ(r.autoBoostStartTime, 120.0f);
    EXPECT_FLOAT_EQ(r.specialBallStartTime, 240.0f);
    EXPECT_FLOAT_EQ(r.rwCooldown, 15.0f);
    EXPECT_EQ(r.saveTimeInterval, 30);
    EXPECT_EQ(r.specialBallIncome, 30000);
    EXPECT_EQ(r.rateUsLevel, 2);
}

TEST_F(RemoteConfigManagerTest, DeliveredValuesReplaceTheDefaults) {
    // Price lists arrive as one string with a star between the numbers, while single numbers and
    // switches use their own JSON types. The last key fills no field checked here but must not
    // count as unknown.
    EXPECT_TRUE(ReadRemote(R"({"auto_boost_start_time": 90, "ball_min_pace": 0.25, "level_indexes": "5,6,7,8",
                         "phase_prices": "10*20*30", "sr_debugger_on": true, "save_time_interval": 12,
                         "show_native_android_rate_us": true})")
                    .empty());
    EXPECT_FLOAT_EQ(remote->autoBoostStartTime, 90.0f);
    EXPECT_FLOAT_EQ(remote->minRotateSpeedValue, 0.25f);
    EXPECT_EQ(remote->levelIndexes, "5,6,7,8");
    EXPECT_EQ(remote->levelPrices, (std::vector<int>{10, 20, 30}));
    EXPECT_TRUE(remote->isDebugConsoleActive);
    EXPECT_EQ(remote->saveTimeInterval, 12);
}

TEST_F(RemoteConfigManagerTest, AValueThatCannotBeUsedTakesTheDefaultWithOneWarningNamingTheKey) {
    struct Case {
        const char* json;
        const char* key;
    };
    // The rows cover list parts that are empty or not whole numbers, JSON values of the wrong
    // type, a fraction for an integer, and economy entries with too few, unreadable or missing
    // parts. One bad part rejects the whole value: "100*abc" does not leave a list holding just
    // 100, and the comma at the end of the last row opens a second, empty entry.
    const Case cases[] = {
        {R"({"phase_prices": "100*abc"})", "phase_prices"},
        {R"({"phase_prices": ""})", "phase_prices"},
        {R"({"ball_prices": 5})", "ball_prices"},
        {R"({"ball_prices": "1.5*2"})", "ball_prices"},
        {R"({"ball_prices": "5**25"})", "ball_prices"},
        {R"({"ring_animation_on": "yes"})", "ring_animation_on"},
        {R"({"save_time_interval": 2.5})", "save_time_interval"},
        {R"({"auto_boost_start_time": "90"})", "auto_boost_start_time"},
        {R"({"taptap_rotate_pace": "fast"})", "taptap_rotate_pace"},
        {R"({"level_indexes": [1, 2]})", "level_indexes"},
        {R"({"merge_coefficients": "50*30"})", "merge_coefficients"},
        {R"({"income_coefficients": "20*4x0*2"})", "income_coefficients"},
        {R"({"ring_coefficients": "20*10*1500,"})", "ring_coefficients"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // The remote data and the statics of the previous row must not reach this one.
        UseFreshWorld();
        const auto warnings = ReadRemote(c.json);
        // This has to stop the test on failure, as the lines below read the first warning.
        ASSERT_EQ(warnings.size(), 1u);
        // The quotes are part of the search, so a longer key that merely contains this one does
        // not match.
        EXPECT_NE(warnings[0].find(std::string("\"") + c.key + "\""), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find("default"), std::string::npos) << warnings[0];
        // The same defaults are checked for each row, which also shows that one bad value does not
        // disturb the other fields.
        EXPECT_EQ(remote->levelPrices, (std::vector<int>{2000000, 50000000}));
        EXPECT_EQ(remote->ballPrices.size(), 7u);
        EXPECT_TRUE(remote->isRingAnimActive);
        EXPECT_EQ(remote->saveTimeInterval, 30);
        EXPECT_FLOAT_EQ(remote->autoBoostStartTime, 120.0f);
        EXPECT_FLOAT_EQ(remote->rotateBoostValue, 1.0f);
        EXPECT_EQ(remote->levelIndexes, "1,2,3");
        // The row with "50*30" lacks its third part; the full default with 100 is used, and the
        // two readable parts are not mixed into it.
        EXPECT_EQ(remote->GetEconValues("merge_coefficients"), (std::vector<float>{50, 30, 100}));
        EXPECT_EQ(remote->GetEconValues("income_coefficients"), (std::vector<float>{20, 40, 2}));
        EXPECT_EQ(remote->GetEconValues("ring_coefficients"), (std::vector<float>{20, 10, 1500}));
        scene.reset();
    }
}

TEST_F(RemoteConfigManagerTest, AnUnknownKeyGivesOneWarningAndKeysReadElsewhereNone) {
    const auto warnings = ReadRemote(R"({"phase_price": "1*2", "show_native_android_rate_us": false})");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("\"phase_price\""), std::string::npos) << warnings[0];
    // The misspelled key is not matched to the similar real one, so its "1*2" is not applied.
    EXPECT_EQ(remote->levelPrices, (std::vector<int>{2000000, 50000000}));
}

TEST_F(RemoteConfigManagerTest, EconomyValuesFollowTheLevelSlotAndTheLastEntryServesBeyond) {
    // A comma separates the levels and a star the three parts of one level, so this string
    // describes two levels.
    ReadRemote(R"({"ball_coefficients": "10*10*15.1,20*20*16"})");
    // Index 5 is past the two entries and gets the last one; index -1 gets the first.
    const std::pair<int, std::vector<float>> cases[] = {
        {0, {10, 10, 15.1f}}, {1, {20, 20, 16}}, {5, {20, 20, 16}}, {-1, {10, 10, 15.1f}}};
    for (const auto& [index, expected] : cases) {
        // The index changes after the read, and the next lookup follows it without reading the
        // remote data again.
        orbit::platform::StoredSettings::SetInt(LevelManager::LevelIndexKey, index);
        EXPECT_EQ(remote->GetEconValues("ball_coefficients"), expected) << "index " << index;
    }
    // An unknown name gives three zeros, so a caller can still read all three parts.
    EXPECT_EQ(remote->GetEconValues("no_such_coefficients"), (std::vector<float>{0, 0, 0}));
}

TEST_F(RemoteConfigManagerTest, EconomyPartsUseAPointWhateverTheLocale) {
    // Kept outside the block so that the comparison runs after the comma locale object is gone.
    std::vector<float> values;
    {
        CommaLocale comma;
        ASSERT_TRUE(comma.Active()) << "no locale with a decimal comma could be made";
        // A parser that followed the locale would stop at the point and turn 2.5 into 2.
        ReadRemote(R"({"income_coefficients": "20*40*2.5"})");
        values = remote->GetEconValues("income_coefficients");
    }
    EXPECT_EQ(values, (std::vector<float>{20, 40, 2.5f}));
}

TEST_F(RemoteConfigManagerTest, TheEconomyMapIsEmptyBeforeTheRead) {
    orbit::Scene holder;
    orbit::GameObject* object = holder.CreateGameObject("RemoteConfigManager");
    object->SetActive(false); // not awake: nothing read yet
    // The manager is added to an inactive object, so its read does not run and even fields that
    // have defaults are still empty.
    auto* unread = object->AddComponent<RemoteConfigManager>();
    EXPECT_TRUE(unread->levelPrices.empty());
    // This key has a default of 50, 30 and 100 after a read. Before it the lookup answers with
    // zeros, just as for an unknown name.
    EXPECT_EQ(unread->GetEconValues("merge_coefficients"), (std::vector<float>{0, 0, 0}));
}
