#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/core/GameSession.h"
#include "app/core/ScriptRunner.h"
#include "engine/Application.h"

namespace {

// The same play, taps and all, on an in-memory save: the state printed at every step.
std::vector<std::string> Play(bool drawn) {
    GameSessionOptions options;
    options.inMemory = true;
    options.drawn = drawn;
    GameSession session(options);
    session.Start();
    std::ostringstream out, err;
    ScriptRunner runner(session, out, err);
    std::vector<std::string> states;
    std::string error;
    const char* lines[] = {"frames 240",         "tap? PlayButton",    "frames 600",
                           "tap? AddBallButton", "tap? AddBallButton", "tap? AddBallButton",
                           "frames 900",         "tap? MergeButton",   "tap? AddRingButton",
                           "frames 1200",        "tap? IncomeButton",  "frames 1800"};
    for (const char* line : lines) {
        EXPECT_TRUE(runner.RunLine(line, error)) << line << ": " << error;
        out.str({});
        EXPECT_TRUE(runner.RunLine("print state", error)) << error;
        states.push_back(out.str());
    }
    EXPECT_EQ(orbit::Application::isDrawn(), drawn);
    return states;
}

} // namespace

// The sim's session skips what only a player would see (income texts, effects, trails); the game
// itself must not notice.
TEST(UndrawnSession, PlaysExactlyAsADrawnOne) {
    const std::vector<std::string> drawn = Play(true);
    const std::vector<std::string> undrawn = Play(false);
    EXPECT_EQ(undrawn, drawn);
    EXPECT_NE(drawn.front(), drawn.back()); // the play got somewhere
}
