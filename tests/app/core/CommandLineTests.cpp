/*
 * Feeds argument lists to the command line inside the test process and checks which command is
 * chosen, which option values are read, and what is printed on refusal. Parsing alone starts no
 * command: it gives either a command name or an exit code that ends the program, and the options
 * it read are then found on the same object. Output and complaints go to string streams, so a test
 * can tell normal output from errors. As those streams keep growing, a fresh Line is used wherever
 * their text matters.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/core/CommandLine.h"
#include "app/core/ScriptCommand.h"
#include "app/core/sim/SimCommand.h"

namespace {
// The program's line with its headless commands and a stand-in for the window's `play`.
struct Line {
    CommandLine line;
    std::ostringstream out, err;
    std::string ran;

    Line() {
        // The callback holds the address of this Line, so the object has to stay where it was
        // built; the tests keep it in a local variable.
        line.AddCommand("play", "open the game window", [this] {
            ran = "play";
            return 0;
        });
        ScriptCommand::Add(line);
        SimCommand::Add(line);
        // Names the command taken when the arguments contain none, which is what the empty list in
        // the first test relies on.
        line.SetDefaultCommand("play");
    }
    CommandLine::Parsed Parse(const std::vector<std::string>& arguments) {
        return line.Parse(arguments, out, err);
    }
};
} // namespace

TEST(CommandLine, ChoosesTheCommandAndReadsTheCommonOptionsOnEitherSide) {
    Line none;
    const auto chosen = none.Parse({});
    // No exit code means that the program goes on to the chosen command; --help, --version and bad
    // usage set one.
    EXPECT_FALSE(chosen.exitCode);
    EXPECT_EQ(chosen.command, "play");
    // Parse has only named the command; Run calls it, and its return value becomes the exit code.
    EXPECT_EQ(none.line.Run({}, none.out, none.err), 0);
    EXPECT_EQ(none.ran, "play");

    Line script;
    // The data directory stands before the command and the other options after it, and both places
    // must reach the same session options.
    const auto s = script.Parse({"--data-dir", "/tmp/d", "script", "a.script", "--seed", "42",
                                 "--remote-config", "r.json", "--ads", "fail", "--capture-cursor"});
    ASSERT_FALSE(s.exitCode) << script.err.str();
    EXPECT_EQ(s.command, "script");
    const GameSessionOptions& o = script.line.SessionOptions();
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.remoteConfig, "r.json");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.adsMode, "fail");
    EXPECT_TRUE(o.captureCursor);

    Line sim;
    // The largest unsigned 64-bit number, 2^64 - 1, must come through whole; one more is refused
    // in the bad usage test.
    const auto m = sim.Parse({"sim", "--levels", "2", "--seed", "18446744073709551615"});
    ASSERT_FALSE(m.exitCode) << sim.err.str();
    EXPECT_EQ(m.command, "sim");
    EXPECT_EQ(sim.line.SessionOptions().seed, 18446744073709551615u);
}

// The crash campaign's forced saves exist only in a build with the test hooks.
TEST(CommandLine, TheHiddenSaveOptionIsATestHook) {
    Line line;
    // The same arguments are parsed in both builds; one accepts them and the other treats the
    // option as unknown.
    const auto parsed = line.Parse({"sim", "--save-every-frames", "5"});
#ifdef ORBIT_TEST_HOOKS
    ASSERT_FALSE(parsed.exitCode) << line.err.str();
    EXPECT_EQ(line.line.saveEveryFrames(), 5);
    EXPECT_NE(line.line.SaveReports(line.out), nullptr);
    Line bad;
    // Zero is refused, so the smallest interval accepted is one frame or more.
    EXPECT_EQ(bad.Parse({"--save-every-frames", "0"}).exitCode, CommandLine::kUsageExitCode);
    EXPECT_NE(bad.err.str().find("--save-every-frames needs"), std::string::npos) << bad.err.str();
#else
    EXPECT_EQ(parsed.exitCode, CommandLine::kUsageExitCode);
    EXPECT_NE(line.err.str().find("--save-every-frames"), std::string::npos) << line.err.str();
    EXPECT_EQ(line.line.SaveReports(line.out), nullptr);
#endif
}

TEST(CommandLine, HelpAndVersionPrintAndEndTheProgram) {
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--help"}, "--remote-config FILE"},
        {{"sim", "--help"}, "--max-hours H"},
        {{"script", "-h"}, "FILE"},
        {{"--version"}, "orbitmerge " ORBIT_VERSION},
    };
    for (const auto& [arguments, shown] : cases) {
        Line line;
        const auto parsed = line.Parse(arguments);
        // An empty exit code does not equal 0, so this also proves that parsing asked the program
        // to end.
        EXPECT_EQ(parsed.exitCode, 0) << arguments.front();
        EXPECT_NE(line.out.str().find(shown), std::string::npos) << line.out.str();
        EXPECT_TRUE(line.err.str().empty()) << line.err.str();
    }
    Line line;
    line.Parse({"--help"});
    EXPECT_EQ(line.out.str().find("--save-every-frames"), std::string::npos) << "a hidden option is shown";
}

TEST(CommandLine, RefusesBadUsageWithAClearReason) {
    // The seeds cover a lacking value, a sign, trailing letters and a number one above the 64-bit
    // limit, and they share one message.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"script"}, "FILE is required"},
        {{"script", "--seed", "1"}, "FILE is required"},
        {{"--seed"}, "--seed needs a whole number"},
        {{"--seed", "-3"}, "--seed needs a whole number"},
        {{"--seed", "12abc"}, "--seed needs a whole number"},
        {{"--seed", "18446744073709551616"}, "--seed needs a whole number"},
        {{"--data-dir"}, "--data-dir needs a directory"},
        {{"--remote-config", ""}, "--remote-config needs a file"},
        {{"--ads", "always"}, "--ads needs one of finish, skip, fail or none"},
        {{"--colour"}, "--colour"},
        {{"fly"}, "fly"},
        {{"script", "a", "b"}, "b"},
        {{"sim", "--levels", "0"}, "--levels needs"},
        {{"script", "a", "--levels", "2"}, "--levels"}, // the sim's options belong to the sim
    };
    for (const auto& [arguments, reason] : cases) {
        Line line;
        const auto parsed = line.Parse(arguments);
        EXPECT_EQ(parsed.exitCode, CommandLine::kUsageExitCode) << reason;
        const std::string err = line.err.str();
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // message begins with the program's name.
        EXPECT_EQ(err.rfind("orbitmerge: ", 0), 0u) << err;
        EXPECT_NE(err.find(reason), std::string::npos) << err;
        EXPECT_NE(err.find("--help lists the options"), std::string::npos) << err;
    }
}
