// Whole levels through the real program: the scenarios under scenarios/win_level*.
#include <gtest/gtest.h>

#include "game/core/StatisticsRecord.h"

#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/TempDir.h"

using Json = nlohmann::json;
using orbit::platform::testing::ReadFile;
using orbit::platform::testing::TempDir;

namespace {
const std::string kProgram = std::string(ORBIT_BINARY_DIR) + "/app/orbitmerge";
const std::string kScenarios = std::string(ORBIT_SOURCE_DIR) + "/tests/app/scenarios/";

// Runs one scenario of the built program on a fresh folder and reads the result from two sides:
// the lines it printed, and the keys it left in save.db once it has ended.
class LevelScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kProgram))
            FAIL() << kProgram << " is not built: build the orbitmerge target first";
    }

    // Runs scenario `name` with its remote configuration; the lines it printed.
    std::vector<std::string> Run(const std::string& name) {
        const std::string out = (dir / "stdout").string(), err = (dir / "stderr").string();
        // The script and its remote values share a name: "win_level" takes win_level.script and
        // win_level.remote-config.json.
        const std::string command = kProgram + " script " + kScenarios + name + ".script --data-dir " +
                                    (dir / "data").string() + " --remote-config " + kScenarios + name +
                                    ".remote-config.json >" + out + " 2>" + err;
        const int status = std::system(command.c_str());
        // A fatal assertion cannot be used in a function that returns a value, so a failed run is
        // reported here and the lines are still returned. The size check in the test then stops it
        // if output is lacking.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFile(err);
        std::vector<std::string> lines;
        std::istringstream text(ReadFile(out));
        for (std::string line; std::getline(text, line);)
            lines.push_back(line);
        return lines;
    }
    // Neither a short output nor a malformed line throws: an index past the end gives a null
    // value, and the parser, told not to throw, gives a discarded one. The comparisons in the test
    // then fail instead.
    static Json State(const std::vector<std::string>& lines, std::size_t index) {
        EXPECT_LT(index, lines.size());
        return index < lines.size() ? Json::parse(lines[index], nullptr, false) : Json();
    }

    // The keys of one table of save.db.
    std::set<std::string> Keys(const char* table) {
        std::set<std::string> keys;
        sqlite3* db = nullptr;
        const std::string path = (dir / "data" / "save.db").string();
        // Read-only without the create flag, so looking at the save can neither change it nor make
        // an empty one where the program wrote none.
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "cannot open " << path;
            // SQLite can hand back a handle even when opening fails, and that handle has to be
            // closed too.
            sqlite3_close(db);
            return keys;
        }
        sqlite3_stmt* stmt = nullptr;
        // A table name cannot be bound as a parameter, so it is joined into the text; the callers
        // pass the literals "settings" and "records".
        const std::string sql = std::string("SELECT key FROM ") + table;
        // A failed prepare leaves stmt null. The step below then returns no row, and the empty set
        // fails the caller's comparison.
        sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            keys.insert(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        // The statement goes before the connection, as sqlite3_close refuses to close while one is
        // still open.
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return keys;
    }

    TempDir dir;
};

// The button must be in the state: on a const value the JSON library's operator[] does not create
// an absent key and its behaviour is then undefined.
int Level(const Json& state, const char* button) {
    return state["buttons"][button]["level"].get<int>();
}
} // namespace

// Follows one run through 14 printed lines, in the script's order: the start state, the purchases,
// the win, the state of level 2, then single saved values. The key sets are compared last, as they
// show what the erase between the levels left.
TEST_F(LevelScenarioTest, OldSystemWinsLevelOneAndStartsLevelTwoFromNothing) {
    const std::vector<std::string> lines = Run("win_level");
    // Fatal, so the fixed indexes up to lines[13] below are valid.
    ASSERT_EQ(lines.size(), 14u);

    const Json start = State(lines, 0);
    EXPECT_EQ(start["levelId"], 1);
    EXPECT_EQ(start["levelStarted"], false);
    EXPECT_EQ(start["screens"]["start"], true);
    EXPECT_EQ(start["screens"]["win"], false);
    EXPECT_EQ(start["systems"][0]["ballLevels"][0], 1);
    EXPECT_EQ(start["buttons"]["NextLevelButton"]["price"], 300);
    EXPECT_EQ(start["buttons"]["AddSystemButton"]["active"], false);
    EXPECT_EQ(lines[1], "LEVEL 1");

    // The tutorial's purchases: two balls (10, 35), a ring (20), a merge (50).
    const Json bought = State(lines, 2);
    // The level of a button counts its purchases, so two balls give level 2, and the next ball
    // costs 75 after 10 and 35. The four purchases together come to 10 + 35 + 20 + 50 = 115.
    EXPECT_EQ(bought["levelStarted"], true);
    EXPECT_EQ(Level(bought, "AddBallButton"), 2);
    EXPECT_EQ(bought["buttons"]["AddBallButton"]["price"], 75);
    EXPECT_EQ(Level(bought, "AddRingButton"), 1);
    EXPECT_EQ(Level(bought, "MergeButton"), 1);
    // The merge shows in the first ball, which stood at level 1 in the start state.
    EXPECT_EQ(bought["systems"][0]["ballLevels"][0], 2);
    EXPECT_EQ(bought["systems"][0]["ringCount"], 2);

    const Json income = State(lines, 3);
    EXPECT_EQ(income["systems"][0]["ringLevel"], 2);
    EXPECT_EQ(income["buttons"]["IncomeButton"]["price"], 80);

    // Paying the target: the win screen, the balance less 300.
    const int before = std::stoi(lines[4]);
    const Json won = State(lines, 5);
    EXPECT_EQ(won["money"], before - 300);
    EXPECT_EQ(won["screens"]["win"], true);
    EXPECT_EQ(won["screens"]["inGame"], false);
    EXPECT_EQ(won["levelStarted"], false);
    EXPECT_EQ(lines[6], "2"); // the add-ball count, saved as the in-game screen closed

    // Level 2: record 2, money and button levels back to 0, one fresh system.
    const Json next = State(lines, 7);
    // The index counts from 0 and the id from 1, so index 1 and id 2 mean the same level.
    EXPECT_EQ(next["levelIndex"], 1);
    EXPECT_EQ(next["levelId"], 2);
    EXPECT_EQ(next["money"], 0);
    EXPECT_EQ(next["screens"]["start"], true);
    for (const char* button :
         {"AddBallButton", "MergeButton", "AddRingButton", "IncomeButton", "NextLevelButton"})
        EXPECT_EQ(Level(next, button), 0) << button;
    // Two systems are listed, but the second is inactive, so play goes on with one.
    EXPECT_EQ(next["systems"].size(), 2u);
    EXPECT_EQ(next["systems"][0]["ballLevels"][0], 1);
    EXPECT_EQ(next["systems"][0]["ringLevel"], 1);
    EXPECT_EQ(next["systems"][1]["active"], false);
    EXPECT_EQ(lines[8], "LEVEL 2");
    EXPECT_EQ(lines[9], "0");     // Currency
    EXPECT_EQ(lines[10], "null"); // ButtonLevel0: erased
    EXPECT_EQ(lines[11], "1");    // LevelIndexKey
    EXPECT_EQ(lines[12], "1");    // TutorialPlayed survives the erase
    EXPECT_EQ(lines[13], "null"); // BallStats0: the plain ball keys went with it

    // Comparing the whole set catches a key left over from level 1 as well as one that was lost.
    EXPECT_EQ(Keys("settings"),
              (std::set<std::string>{"Currency", "LastLoadedLevel", "LevelIndexKey", "TutorialPlayed"}));
    // The statistics are the player's, not the level's: they stay.
    EXPECT_EQ(Keys("records"), (std::set<std::string>{"BallCircleStats0", "BallStats0", "BallSystemCount",
                                                      StatisticsRecord::kKey}));
}

// Goes from level 1 to level 2 and back. Keys that begin with the level number let level 2 start
// from nothing while the progress of level 1 waits to be loaded again.
TEST_F(LevelScenarioTest, LevelSystemKeepsEachLevelUnderItsOwnKeys) {
    const std::vector<std::string> lines = Run("win_level_system");
    ASSERT_EQ(lines.size(), 3u);

    const Json second = State(lines, 0);
    EXPECT_EQ(second["levelNumber"], 2);
    // Level 2 starts with no money, a ball at level 1 and no purchases, although level 1 already
    // had all of these further on.
    EXPECT_EQ(second["money"], 0);
    EXPECT_EQ(second["systems"][0]["ballLevels"][0], 1);
    EXPECT_EQ(Level(second, "AddBallButton"), 0);

    // Back on level 1: its money and systems as they were left, then its button levels.
    const Json back = State(lines, 1);
    EXPECT_EQ(back["levelNumber"], 1);
    EXPECT_EQ(back["screens"]["start"], true);
    EXPECT_EQ(back["systems"][0]["ballLevels"][0], 2);
    EXPECT_EQ(back["systems"][0]["ringCount"], 2);
    EXPECT_EQ(back["systems"][0]["ringLevel"], 2);
    const Json played = State(lines, 2);
    // Compared with the state printed before it, not with a fixed sum: starting the level again
    // must neither add to nor take from the money it was left with.
    EXPECT_EQ(played["money"], back["money"]);
    EXPECT_EQ(Level(played, "AddBallButton"), 2);
    EXPECT_EQ(Level(played, "IncomeButton"), 1);
    // Below the highest level reached the priced button gives way to the free control.
    EXPECT_EQ(played["buttons"]["NextLevelButton"]["active"], false);

    // The 13 names here and the 12 button keys added below make the 25 settings expected.
    std::set<std::string> expected = {
        "Currency", "LastIncomePrice", "LastLoadedLevel", "LevelIndexKey", "LevelSystemActivated",
        "TutorialPlayed", "1Currency", "2Currency", "LevelStartedSent",
        // What each level has earned and how long it was played, for its win card.
        "1LevelEarned", "1LevelSeconds", "2LevelEarned", "2LevelSeconds"};
    // Two levels with ids 0 to 5 give 12 keys, from "1ButtonLevel0" to "2ButtonLevel5".
    for (int level : {1, 2})
        for (int id = 0; id <= 5; ++id)
            expected.insert(std::to_string(level) + "ButtonLevel" + std::to_string(id));
    EXPECT_EQ(Keys("settings"), expected);
    // The three ball records are kept once for each level, while the statistics have a single key
    // without a level number.
    EXPECT_EQ(Keys("records"), (std::set<std::string>{"1BallCircleStats0", "1BallStats0", "1BallSystemCount",
                                                      "2BallCircleStats0", "2BallStats0", "2BallSystemCount",
                                                      StatisticsRecord::kKey}));
}
