/*
 * Runs short scripts against a game session and checks the return code, the printed lines and the
 * error text. The fixture owns the data directory and the streams, while a test builds its own
 * session, so files put in the directory before that point are there when the session starts.
 * Script output piles up in one stream until it is read and cleared, and errors gather in a second
 * one. State lives in the session rather than in the runner, which lets a test run several scripts
 * in a row and change the game between them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/core/GameSession.h"
#include "app/core/ScriptRunner.h"
#include "engine/Debug.h"
#include "game/core/CurrencyManager.h"
#include "game/core/ManagerLocator.h"
#include "game/core/RemoteConfigManager.h"
#include "platform/TempDir.h"
#include "platform/WallClock.h"
#include "support/TutorialPlayed.h"

using orbit::platform::testing::TempDir;

namespace {
// A session on a fresh data directory with a runner that collects what the script prints.
class ScriptTest : public ::testing::Test {
protected:
    GameSessionOptions Options() {
        GameSessionOptions options;
        options.dataDir = dir.Path().string();
        return options;
    }
    // Builds a new runner per call, so line numbers start again at 1 while the session carries on
    // from the previous script. The result is 0 when the whole script ran and 1 when a line was
    // refused.
    int Run(GameSession& session, const std::string& script) {
        ScriptRunner runner(session, out, err);
        std::istringstream in(script);
        return runner.Run(in, "test.script");
    }
    // The printed lines, then forgets them.
    std::vector<std::string> Printed() {
        std::vector<std::string> lines;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        // Without this, the next call would return the earlier lines again. The error stream is
        // not touched here.
        out.str("");
        return lines;
    }

    TempDir dir;
    std::ostringstream out, err, messages;
};
} // namespace

TEST_F(ScriptTest, SavedMoneyComesBackAfterPauseQuitAndRestart) {
    // A returning player: the tutorial's first-start grant would be saved at once and hide the
    // periodic save.
    ASSERT_TRUE(MarkTutorialPlayed(dir.Path()));
    GameSession session(Options(), &messages);
    ASSERT_EQ(Run(session, "frames 2\nprint setting Currency\n"), 0) << err.str();
    EXPECT_EQ(Printed(), std::vector<std::string>{"null"});

    CurrencyManager::AddCurrency(1234); // what the balls would have earned
    // Sixty seconds is longer than the default save interval of 30, so a periodic save falls
    // inside the run.
    ASSERT_EQ(Run(session, "seconds 60\nprint setting Currency\n"), 0) << err.str();
    EXPECT_EQ(Printed(), std::vector<std::string>{"1234"}); // the first periodic save

    CurrencyManager::AddCurrency(100);
    // No frames are asked for between adding the 100 and pausing, and the setting is printed
    // before quit, so the stored 1334 (1234 + 100) comes from the pause and not from a periodic
    // save or the quit.
    ASSERT_EQ(Run(session, "pause\nprint setting Currency\nresume\nquit\nrestart\nframes 2\nprint state\n"),
              0)
        << err.str();
    const auto lines = Printed();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "1334");
    EXPECT_NE(lines[1].find("\"money\":1334"), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("\"frame\":2"), std::string::npos) << lines[1]; // a fresh start
    EXPECT_EQ(session.restarts(), 1);
    EXPECT_TRUE(session.persistent());
}

TEST_F(ScriptTest, PrintStateIsOneJsonLineWithTheShellFields) {
    ASSERT_TRUE(MarkTutorialPlayed(dir.Path())); // no first-start grant: the money stays 0
    GameSession session(Options(), &messages);
    // The blank line, the indent and both kinds of comment must be skipped without an error. Three
    // frames give a time of 0.05, which is 3/60 of a second.
    ASSERT_EQ(Run(session, "# comment only\n\n   frames 3   # trailing comment\nprint state\n"), 0)
        << err.str();
    const auto lines = Printed();
    ASSERT_EQ(lines.size(), 1u);
    // The shell's fields first, with the level's id after its number as tools read them.
    EXPECT_EQ(lines[0].rfind("{\"frame\":3,\"time\":0.05,\"money\":0,\"levelIndex\":0,\"levelNumber\":1,"
                             "\"levelId\":1,\"levelStarted\":false,\"incomeFactor\":1.0,",
                             0),
              0u)
        << lines[0];
    EXPECT_EQ(lines[0].back(), '}') << lines[0];
}

TEST_F(ScriptTest, WrongRemoteValuesStartOnTheDefaultsWithOneWarningPerBadKey) {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // session reads it. The four entries fail differently: a word for a number, a price formula
    // with a letter in it, two factors where the default has three, and a key spelled with three
    // n's.
    std::ofstream(dir / "remote-config.json")
        << R"({"save_time_interval": "soon", "ball_prices": "5*x", "merge_coefficients": "1*2", "bannner_active": true})";
    // Must exist before the session does, because the warnings are logged while the session
    // starts.
    orbit::LogCapture log;
    GameSession session(Options(), &messages);
    ASSERT_EQ(Run(session, "frames 2\n"), 0) << err.str();
    ASSERT_EQ(log.Count(orbit::LogLevel::Warning), 4);
    for (const char* key :
         {"\"save_time_interval\"", "\"ball_prices\"", "\"merge_coefficients\"", "\"bannner_active\""})
        EXPECT_TRUE(log.Contains(key)) << key;
    RemoteConfigManager* remote = ManagerLocator::Instance()->remoteConfigManager;
    ASSERT_NE(remote, nullptr);
    EXPECT_EQ(remote->saveTimeInterval, 30);
    EXPECT_EQ(remote->ballPrices.size(), 7u);
    EXPECT_EQ(remote->GetEconValues("merge_coefficients"), (std::vector<float>{50, 30, 100}));
    EXPECT_FALSE(remote->isBannerActive);
}

TEST_F(ScriptTest, TheFirstBadLineStopsTheScriptWithItsNumber) {
    // Pairs a bad line with a part of the message it must give. Control characters are to come
    // back as visible escapes: the two bytes c2 9b are one UTF-8 character, U+009B, and are
    // reported as \x9b. The literals are split after \x9b because a hex escape would otherwise
    // swallow the digits 31 that follow. 2147483648 is one more than a 32-bit int can hold.
    const std::pair<const char*, const char*> cases[] = {
        {"frames x", "frames needs"},
        {"frames -1", "frames needs"},
        {"seconds 1,5", "seconds needs"},
        {"seconds 10000000", "seconds needs a number of seconds from 0 to 1666666"},
        {"tap NoSuchButton", "cannot tap \"NoSuchButton\""},
        {"tap", "needs the name"},
        {"timescale -2", "timescale needs"},
        {"ads maybe", "ads needs"},
        {"console add-currency 50", "debug console is not active"},
        {"console reset-save", "debug console is not active"},
        {"console wipe", "console needs"},
        {"print text NoSuchLabel", "no active label"},
        {"print nothing", "print needs"},
        {"pause now", "takes no argument"},
        {"jump 3", "unknown command \"jump\""},
        {"\x1b[2J\x1b]0;owned\x07jump", "unknown command \"\\x1b[2J\\x1b]0;owned\\x07jump\""},
        {"tap \xc2\x9b"
         "31mPlay\rButton",
         "cannot tap \"\\x9b"
         "31mPlay\\x0dButton\""},
        {"console add-currency 2147483648", "whole number of money from -2147483648 to 2147483647"},
    };
    for (const auto& [line, reason] : cases) {
        SCOPED_TRACE(line);
        // The stream is shared by the cases; an old message left in it would be the one found at
        // position 0 below.
        err.str("");
        GameSession session(Options(), &messages);
        // The comment line counts too, which puts the bad line at number 3. The print after it
        // would leave output if the script went on.
        EXPECT_EQ(Run(session, std::string("frames 1\n# ok so far\n") + line + "\nprint state\n"), 1);
        EXPECT_EQ(err.str().rfind("test.script:3: ", 0), 0u) << err.str();
        EXPECT_NE(err.str().find(reason), std::string::npos) << err.str();
        EXPECT_EQ(err.str().find_first_of("\x1b\x07\r\x9b"), std::string::npos)
            << "raw control bytes: " << err.str();
        EXPECT_TRUE(Printed().empty()); // nothing after the bad line ran
    }
}

// Editors on some systems start a text file with one; JSON files are read past it too.
TEST_F(ScriptTest, ALeadingByteOrderMarkIsNotPartOfTheFirstCommand) {
    GameSession session(Options(), &messages);
    // The literal is split because the f of "frames" is a hex digit and would be read as part of
    // \xbf.
    EXPECT_EQ(Run(session, "\xef\xbb\xbf"
                           "frames 1\nprint setting None\n"),
              0)
        << err.str();
    EXPECT_EQ(Printed(), std::vector<std::string>{"null"});
}

TEST_F(ScriptTest, OptionalTapSaysWhetherItTapped) {
    GameSession session(Options(), &messages);
    // Unlike plain tap, a missing button here is only reported and the script goes on, as the ads
    // mode set by the last line shows.
    ASSERT_EQ(Run(session, "frames 2\ntap? NoSuchButton\nads skip\n"), 0) << err.str();
    EXPECT_EQ(Printed(), std::vector<std::string>{"tap? NoSuchButton: not tapped"});
    EXPECT_EQ(session.adsMode(), "skip");
}

TEST_F(ScriptTest, PrintsStoredValuesOrNull) {
    ASSERT_TRUE(MarkTutorialPlayed(dir.Path())); // no first-start grant: the money stays 0
    GameSession session(Options(), &messages);
    ASSERT_EQ(Run(session,
                  "frames 2\nprint setting LevelIndexKey\nprint record BallStats0\nprint text MoneyText\n"
                  "print setting TutorialPlayed\n"),
              0)
        << err.str();
    EXPECT_EQ(Printed(), (std::vector<std::string>{"null", "null", "0", "1"}));
}

TEST_F(ScriptTest, AnUnusableDataDirectoryRunsInMemoryAndSaysSo) {
    std::ofstream(dir / "file") << "not a directory";
    GameSessionOptions options;
    // A path below a regular file can't be created as a directory, so opening the save there has
    // to fail.
    options.dataDir = (dir / "file").string() + "/inside";
    orbit::LogCapture log;
    GameSession session(options, &messages);
    ASSERT_EQ(Run(session, "frames 2\nprint state\n"), 0) << err.str();
    EXPECT_FALSE(session.persistent());
    bool said = false;
    for (const auto& line : log.Lines())
        said = said || line.text.find("not be kept") != std::string::npos;
    // The notice may arrive through the log or through the session's message stream; either one
    // counts.
    EXPECT_TRUE(said || messages.str().find("not be kept") != std::string::npos);
}

TEST_F(ScriptTest, ClockMovesTheWallClockForTheAwayEarnings) {
    ASSERT_TRUE(MarkTutorialPlayed(dir.Path()));
    std::ofstream(dir / "remote.json") << R"({"offline_income_active":true})";
    GameSessionOptions options = Options();
    options.remoteConfig = (dir / "remote.json").string();
    GameSession session(options, &messages);
    // The clock jumps while the game is paused, so resume sees 3600 seconds away, shown as "1 h 00
    // min".
    const int code = Run(session, "frames 2\ntap PlayButton\nseconds 2\npause\nclock 3600\nresume\n"
                                  "print text OfflineTimeText\nclock -3600\n");
    // Comes before the assertion, since a failed ASSERT leaves the test at once and a script that
    // stopped early never reached its own "clock -3600".
    orbit::platform::WallClock::Reset();
    ASSERT_EQ(code, 0) << err.str();
    EXPECT_EQ(Printed(), std::vector<std::string>{"1 h 00 min"});
    EXPECT_EQ(Run(session, "clock 1.5\n"), 1);
    EXPECT_NE(err.str().find("clock needs a whole number of seconds"), std::string::npos) << err.str();
}
