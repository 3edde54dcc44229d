/*
 * Checks which analytics events come out of level, advert and upgrade actions, reading them both
 * from the in-memory record and from the JSON lines written to a file. The fixture builds the
 * booster scene, opens a session, clears what that recorded and only then attaches the file. The
 * tests then raise EventManager events or call the senders directly, and compare names, levels,
 * params and the order of the lines.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/core/EventManager.h"
#include "platform/JsonLinesFile.h"
#include "support/BoosterTestScene.h"

namespace {

class Analytics : public BoosterTestScene {
protected:
    void SetUp() override {
        BoosterTestScene::SetUp();
        // Seed and test name together keep tests that run at the same time on separate files.
        path =
            std::filesystem::temp_directory_path() /
            ("orbit_event_controller_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".jsonl");
        // The seed can repeat between runs, so a run that stopped before its TearDown may have
        // left a file of this name, which Lines() could read as this test's own.
        std::filesystem::remove(path);
        services->BeginSession(1); // as the game's start does: its own event is not what these tests read
        services->analytics().ClearRecorded();
        services->UseAnalyticsFile(std::make_shared<orbit::platform::JsonLinesFile>(path));
    }
    void TearDown() override {
        // The file goes after the scene, so a line written while the scene closes goes with it.
        BoosterTestScene::TearDown();
        std::filesystem::remove(path);
    }
    // Reads the whole file anew on each call. A file that does not exist gives an empty list, just
    // as an empty one does, so "nothing sent" needs no file.
    std::vector<std::string> Lines() const {
        std::ifstream in(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    static bool Has(const std::string& line, const std::string& part) {
        return line.find(part) != std::string::npos;
    }

    std::filesystem::path path;
};

// Loading a level's content (every start of the game does) is no start of the level; a second
// start of the same level, after a restart in its middle, is not counted again.
TEST_F(Analytics, LevelStartedIsSentOncePerStartOfALevel) {
    SetLevelNumber(3);
    EventManager::OnLevelReset.Invoke();
    EXPECT_TRUE(Lines().empty());
    EventManager::OnLevelStart.Invoke();
    // Three starts give two lines: the repeat at level 3 adds none, the change to level 4 does.
    EventManager::OnLevelStart.Invoke();
    SetLevelNumber(4);
    EventManager::OnLevelStart.Invoke();
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(Has(lines[0], "\"name\":\"level_started\"")) << lines[0];
    EXPECT_TRUE(Has(lines[0], "\"level\":3")) << lines[0];
    EXPECT_TRUE(Has(lines[1], "\"level\":4")) << lines[1];
}

TEST_F(Analytics, LevelFailedHasItsOwnName) {
    SetLevelNumber(5);
    analytics->SendLevelFailed();
    ASSERT_NE(LastEvent("level_failed"), nullptr);
    EXPECT_EQ(LastEvent("level_failed")->level, 5);
}

// A win on level 10, 20, 30, 40 or 50 writes two lines, the attribution first; other levels write
// one. Levels 60 and 100 show that the tokens stop after the fifth, 9 and 11 that the neighbours
// of a milestone have none.
TEST_F(Analytics, MilestoneLevelTracksItsTokenBeforeLevelCompleted) {
    struct Case {
        int level;
        int token; // index into the milestone tokens, -1 for none
    };
    const Case cases[] = {{9, -1}, {10, 0}, {11, -1}, {20, 1},  {30, 2},
                          {40, 3}, {50, 4}, {60, -1}, {100, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // A new file for each case, so the line count belongs to this win alone.
        std::filesystem::remove(path);
        services->UseAnalyticsFile(std::make_shared<orbit::platform::JsonLinesFile>(path));
        SetLevelNumber(c.level);
        EventManager::OnLevelWin.Invoke();
        const auto lines = Lines();
        if (c.token < 0) {
            ASSERT_EQ(lines.size(), 1u);
        } else {
            ASSERT_EQ(lines.size(), 2u);
            EXPECT_TRUE(Has(lines[0], "\"name\":\"attribution\"")) << lines[0];
            EXPECT_TRUE(
                Has(lines[0], std::string("\"token\":\"") + analytics->attributionTokens[c.token] + "\""))
                << lines[0];
        }
        EXPECT_TRUE(Has(lines.back(), "\"name\":\"level_completed\"")) << lines.back();
        EXPECT_TRUE(Has(lines.back(), "\"level\":" + std::to_string(c.level))) << lines.back();
        // No pointer press is made in this test, hence a count of 0.
        EXPECT_TRUE(Has(lines.back(), "\"params\":{\"click_count\":0}")) << lines.back();
    }
}

TEST_F(Analytics, AttributionTokensAreSixLowercaseLettersOrDigits) {
    for (const std::string& token : analytics->attributionTokens) {
        ASSERT_EQ(token.size(), 6u) << token;
        for (char ch : token)
            EXPECT_TRUE((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9')) << token;
    }
}

TEST_F(Analytics, RewardedEventsCarryTheSourceAndTheLevel) {
    SetLevelNumber(7);
    analytics->SendRwWatched("double_income");
    analytics->SendRwFailed("double_income");
    // An empty source is not refused: the event name is then the bare suffix, "_rw_watched".
    analytics->SendRwWatched("");
    analytics->SendRwFailed("");
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"double_income_rw_watched", "double_income_rw_failed",
                                                      "_rw_watched", "_rw_failed"}));
    for (const auto& e : services->analytics().Recorded()) {
        // The source travels in the name only, so the params stay empty.
        EXPECT_EQ(e.level, 7);
        EXPECT_TRUE(e.params.empty());
    }
}

TEST_F(Analytics, UpgradeEventNeedsANameOfThreeCharacters) {
    analytics->SendUpgradeButtonEvent("ab", 4);
    analytics->SendUpgradeButtonEvent("", 4);
    // Names of two and of no characters send nothing; three is the shortest that passes.
    EXPECT_TRUE(services->analytics().Recorded().empty());
    analytics->SendUpgradeButtonEvent("abc", 4);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(Has(lines[0], "\"name\":\"abc\"")) << lines[0];
    EXPECT_TRUE(Has(lines[0], "\"params\":{\"upgrade_level\":4}")) << lines[0];
}

TEST_F(Analytics, DisabledControllerNoLongerListens) {
    managers->SetActive(false);
    EventManager::OnLevelReset.Invoke();
    // The win is the telling call: while the controller listens it sends level_completed, whereas
    // a reset sends nothing even then.
    EventManager::OnLevelWin.Invoke();
    EXPECT_TRUE(services->analytics().Recorded().empty());
}

} // namespace
