// Booster scenarios through the real program: rewarded adverts with each outcome, the booster
// pop-ups and their return timers, and the analytics lines they leave in analytics.jsonl.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/StatisticsRecord.h"
#include "platform/Database.h"
#include "platform/TempDir.h"
#include "support/TutorialPlayed.h"

using orbit::platform::testing::ReadFile;
using orbit::platform::testing::TempDir;

namespace {
const std::string kProgram = std::string(ORBIT_BINARY_DIR) + "/app/orbitmerge";
const std::string kScenarios = std::string(ORBIT_SOURCE_DIR) + "/tests/app/scenarios/";

// A final newline adds no empty entry, since getline stops at the end of the text: "a\nb\n" gives
// two lines. The exact size checks in the tests rely on this.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The "systems" part of a `print state` line.
std::string Systems(const std::string& state) {
    const auto from = state.find("\"systems\"");
    // A line without the part gives an empty string, so a search in it finds nothing rather than
    // matching digits elsewhere in the state.
    if (from == std::string::npos) return {};
    const auto to = state.find("\"buttons\"", from);
    return state.substr(from, to == std::string::npos ? std::string::npos : to - from);
}
// Looks for a 6 at the head of an array or after a comma, as the state is printed without spaces:
// [6,1] matches by "[6" and [1,6] by ",6". Cutting the text down to the systems first keeps prices
// and money out of the search.
bool HasSpecialBall(const std::string& state) {
    const std::string systems = Systems(state);
    return Has(systems, "[6") || Has(systems, ",6");
}

// Runs the built program as a child process on a folder of the test's own, then lets the test look
// at what it left behind. Run has to come first: Analytics and CountNamed read the file that the
// program wrote, and code and errors are set by it.
class BoosterScenario : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no scenario starts without the
    // program or the tutorial mark.
    void SetUp() override {
        if (!std::filesystem::exists(kProgram))
            FAIL() << kProgram << " is not built: build the orbitmerge target first";
        // The folder must exist before the tutorial mark is stored in it, and the program is later
        // given the same one.
        std::filesystem::create_directories(dir / "data");
        // A returning player: while the first-play tutorial runs every booster opens 15 s later.
        ASSERT_TRUE(MarkTutorialPlayed(dir / "data"));
    }
    // Runs a scenario with the given remote values; returns the printed lines.
    std::vector<std::string> Run(const std::string& script, const std::string& remoteJson,
                                 const std::string& extra = "") {
        // The unnamed stream closes at the end of this statement, so the values are on disk before
        // the program starts.
        std::ofstream(dir / "remote.json") << remoteJson;
        const std::string out = (dir / "stdout").string(), err = (dir / "stderr").string();
        const std::string command = kProgram + " script " + kScenarios + script + " --data-dir " +
                                    (dir / "data").string() + " --remote-config " +
                                    (dir / "remote.json").string() + " " + extra + " >" + out + " 2>" + err;
        // Blocks until the program has ended, so both output files and the data folder are
        // complete when they are read below.
        const int status = std::system(command.c_str());
        // An end without a normal exit leaves -1, which no exit code can equal, so the check for 0
        // fails then as well.
        code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        errors = ReadFile(err);
        return SplitLines(ReadFile(out));
    }
    std::vector<std::string> Analytics() const {
        return SplitLines(ReadFile(dir / "data" / "analytics.jsonl"));
    }
    // The closing quote is part of the search, so a longer name that merely begins with this one
    // is not counted.
    int CountNamed(const std::string& name) const {
        int n = 0;
        for (const auto& line : Analytics())
            n += Has(line, "\"name\":\"" + name + "\"") ? 1 : 0;
        return n;
    }

    TempDir dir;
    int code = -1;
    std::string errors;
};

// The factor goes 1, 2, 1, 2 over the printed states: before the reward, during it, after it ran
// out and after a second reward. The tap refused in between shows that the button is still away.
TEST_F(BoosterScenario, DoubleIncomeDoublesForItsDurationAndReturnsAfterItsInterval) {
    const auto out =
        Run("boosters_double_income.script",
            R"({"double_income_active":true,"double_income_offer_time":5,"double_income_freq":120})");
    ASSERT_EQ(code, 0) << errors;
    // Stops the test when a line is lacking, because the checks below index up to out[5].
    ASSERT_EQ(out.size(), 6u);
    EXPECT_TRUE(Has(out[0], "\"incomeFactor\":1.0")) << out[0];
    EXPECT_TRUE(Has(out[1], "\"incomeFactor\":2.0")) << out[1];
    EXPECT_EQ(out[2], "Double income!");
    EXPECT_TRUE(Has(out[3], "\"incomeFactor\":1.0")) << out[3];
    EXPECT_EQ(out[4], "tap? DoubleIncomeButton: not tapped"); // away until 120 s after the reward
    EXPECT_TRUE(Has(out[5], "\"incomeFactor\":2.0")) << out[5];
    // One event for each of the two states with factor 2.0; the refused tap adds none.
    EXPECT_EQ(CountNamed("double_income_rw_watched"), 2);
    for (const auto& line : Analytics()) {
        if (Has(line, "double_income_rw_watched")) {
            EXPECT_TRUE(Has(line, "\"level\":1")) << line;
        }
    }
}

TEST_F(BoosterScenario, SkippedFailedAndUnavailableAdvertsGrantNothing) {
    const auto out =
        Run("boosters_outcomes.script", R"({"double_income_active":true,"double_income_offer_time":5})");
    ASSERT_EQ(code, 0) << errors;
    ASSERT_EQ(out.size(), 4u);
    // Three outcomes without a reward leave the factor at 1.0; the fourth line, after a watched
    // advert, proves that the button did work in this run.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Has(out[i], "\"incomeFactor\":1.0")) << out[i];
    EXPECT_TRUE(Has(out[3], "\"incomeFactor\":2.0")) << out[3];
    EXPECT_EQ(CountNamed("double_income_rw_failed"), 2); // skip and fail; none sends nothing
    EXPECT_EQ(CountNamed("double_income_rw_watched"), 1);
    // Only the advert watched to the end counts in the statistics.
    const auto statistics = orbit::platform::Database::Open(dir / "data")->GetRecord(StatisticsRecord::kKey);
    // The record is optional, so it has to be present before it is dereferenced below.
    ASSERT_TRUE(statistics);
    EXPECT_EQ(StatisticsRecord::FromJson(*statistics).advertsWatched, 1) << *statistics;
}

TEST_F(BoosterScenario, SpeedBoosterPopUpDeclineAndReturnTimer) {
    // The printed lines are dropped here: the two watched events counted below are the evidence
    // that the booster was taken again after its return.
    Run("boosters_speed_popup.script",
        R"({"auto_boost_active":true,"auto_boost_start_time":5,"auto_boost_button_freq":200})");
    ASSERT_EQ(code, 0) << errors;
    EXPECT_EQ(CountNamed("speed_booster_rw_watched"), 2);
}

TEST_F(BoosterScenario, SpecialBallJoinsForTheTruncatedDuration) {
    // With 10.9 truncation gives 10 s where rounding would give 11 s, so the second state can tell
    // the two apart.
    const auto out =
        Run("boosters_special_ball.script",
            R"({"special_ball_active":true,"special_ball_start_time":5,"special_ball_impact_time":10.9})");
    ASSERT_EQ(code, 0) << errors;
    ASSERT_EQ(out.size(), 2u);
    EXPECT_TRUE(HasSpecialBall(out[0])) << out[0];
    EXPECT_FALSE(HasSpecialBall(out[1])) << out[1]; // gone after the truncated 10 s
    EXPECT_EQ(CountNamed("special_ball_rw_watched"), 1);
}

TEST_F(BoosterScenario, LevelStartedIsWrittenOnceWithTheLevelNumberAfterTheSessionStart) {
    Run("boosters_outcomes.script", R"({"double_income_active":true,"double_income_offer_time":5})");
    ASSERT_EQ(code, 0) << errors;
    const auto lines = Analytics();
    // Guards lines[0] below, and demands at least the session start and one more event.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_TRUE(Has(lines[0], "\"name\":\"session_start\"")) << lines[0];
    EXPECT_EQ(CountNamed("level_started"), 1);
    for (const std::string& line : lines) {
        if (Has(line, "\"name\":\"level_started\"")) {
            EXPECT_TRUE(Has(line, "\"level\":1")) << line;
        }
    }
}

} // namespace
