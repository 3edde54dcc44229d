// `orbitmerge tune` as the real program: a small search on level 1 alone (a start file that makes
// the level a few minutes long keeps each game short), checked by an independent `sim`.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/core/sim/SimReport.h"
#include "platform/TempDir.h"

using orbit::platform::testing::ReadFile;
using orbit::platform::testing::TempDir;

namespace {
const std::string kProgram = std::string(ORBIT_BINARY_DIR) + "/app/orbitmerge";

// The code stays -1 when the command did not exit normally, which no expected exit code equals.
struct Outcome {
    int code = -1;
    std::string out, err;
};

// Runs the program through the shell and waits for it. The prefix goes before the program's path,
// which lets a test set an environment variable or wrap the call in another command. Both output
// files are overwritten by the next call, so their text is read into the outcome at once.
Outcome RunProgram(const TempDir& dir, const std::string& arguments, const std::string& prefix = "") {
    const std::string out = (dir / "stdout").string(), err = (dir / "stderr").string();
    const int status = std::system((prefix + kProgram + " " + arguments + " >" + out + " 2>" + err).c_str());
    Outcome outcome;
    outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.out = ReadFile(out);
    outcome.err = ReadFile(err);
    return outcome;
}

// Everything but the line that says how long the search took.
std::string WithoutWallTime(const std::string& out) {
    // Cuts at the first "tune: " and drops all that follows; without that text the whole output is
    // returned, since find then gives npos.
    return out.substr(0, out.find("tune: "));
}

// GoogleTest builds a new fixture for each test, so each gets its own folder and start file and no
// test sees another's output.
class TuneProgram : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so a missing program gives
        // this one message.
        if (!std::filesystem::exists(kProgram))
            FAIL() << kProgram << " is not built: build the orbitmerge target first";
        std::ofstream(dir / "start.json") << R"({"phase_prices":"20000"})";
    }
    // The arguments shared by the small searches: one key, a population of 4 and a budget of 16.
    // The tolerance of 0.15 lets a 3-minute target be met by 153 to 207 seconds.
    std::string Small(const std::string& targets, const std::string& out, int jobs) const {
        return "tune --targets " + targets + " --keys phase_prices --start " + (dir / "start.json").string() +
               " --tolerance 0.15 --population 4 --budget 16 --no-progress --jobs " + std::to_string(jobs) +
               " --out " + (dir / out).string();
    }
    TempDir dir;
};
} // namespace

// Every candidate plays as written: a number key searched is written as the number the game reads,
// never a warning, and the written file plays in sim the times the tuner reported.
TEST_F(TuneProgram, NumberKeysArePlayedAsWrittenAndSimPlaysTheReportedTimes) {
    for (const char* key : {"ball_rotate_pace", "ball_min_pace", "ball_max_pace"}) {
        const std::string out = std::string(key) + ".json";
        const Outcome tune = RunProgram(dir, "tune --targets 1=3m --keys phase_prices," + std::string(key) +
                                                 " --start " + (dir / "start.json").string() +
                                                 " --tolerance 0.15 --population 4 --budget 16 "
                                                 "--no-progress --jobs 2 --out " +
                                                 (dir / out).string());
        ASSERT_EQ(tune.code, 0) << key << tune.out << tune.err;
        EXPECT_EQ(tune.err.find("warning"), std::string::npos) << key << tune.err;
        const auto written = nlohmann::json::parse(ReadFile((dir / out).string()));
        // A number written as a JSON string would fail here even if the game could still read it.
        EXPECT_TRUE(written.at(key).is_number()) << written.dump();

        // The written file is played again by a separate command, so the tuner's own figures are
        // not their only witness.
        const Outcome sim =
            RunProgram(dir, "sim --levels 1 --no-progress --remote-config " + (dir / out).string() +
                                " --report " + (dir / "sim.json").string());
        ASSERT_EQ(sim.code, 0) << sim.err;
        EXPECT_EQ(sim.err.find("warning"), std::string::npos) << key << sim.err;
        const auto report = nlohmann::json::parse(ReadFile((dir / "sim.json").string()));
        const double time = report.at("levels").at(0).at("timeToWin").at("median").get<double>();
        // The spaces around the time keep 3:05 from matching inside 13:05.
        EXPECT_NE(tune.out.find(" " + SimReport::FormatDuration(time) + " "), std::string::npos)
            << key << "\n"
            << tune.out << sim.out;
    }
}

// The start's own pacing is measured, however far it is from the short targets: its level 2
// takes over half an hour (more than four times its target), and the "before" column says so.
TEST_F(TuneProgram, TheStartIsPlayedInFullAndShortTargetsAreReached) {
    // The star separates the prices of the two levels. Without --keys the search uses the
    // program's default keys.
    std::ofstream(dir / "slow.json") << R"({"phase_prices":"20000*2000000"})";
    const Outcome o = RunProgram(dir, "tune --targets 1=3m,2=5m --start " + (dir / "slow.json").string() +
                                          " --tolerance 0.15 --population 6 --no-progress --jobs 4 --out " +
                                          (dir / "short.json").string());
    EXPECT_EQ(o.code, 0) << o.out << o.err;
    EXPECT_EQ(o.out.find("not won"), std::string::npos) << o.out;
    // This is an exact time, 2230 seconds or over seven times the 5-minute target. A change of the
    // economy that moves the start's level 2 must be followed here.
    EXPECT_NE(o.out.find("37:10"), std::string::npos) << "the start's level 2\n" << o.out;
}

TEST_F(TuneProgram, AnOutputThatCannotBeWrittenIsRefusedBeforeTheSearch) {
    // The path runs through a folder that does not exist, and each use adds its own extension.
    const std::string missing = (dir / "no-such-folder" / "x").string();
    // The second case has a good --out and a bad --report: the good file must not appear either,
    // so both paths have to be checked before anything is left on disk.
    for (const std::string& outputs : {"--out " + missing + ".json", "--out " + (dir / "ok.json").string() +
                                                                         " --report " + missing + ".html"}) {
        const Outcome o = RunProgram(dir, "tune --targets 1=3m --keys phase_prices --start " +
                                              (dir / "start.json").string() + " --no-progress " + outputs);
        // The exit codes differ in meaning across these tests: 0 for targets reached, 1 for a
        // search that missed one, 2 for arguments refused.
        EXPECT_EQ(o.code, 2) << outputs << o.out << o.err;
        EXPECT_EQ(o.out, "") << outputs << ": nothing searched, nothing said written";
        EXPECT_NE(o.err.find("cannot write " + missing), std::string::npos) << o.err;
        EXPECT_FALSE(std::filesystem::exists(dir / "ok.json")) << outputs;
    }
}

TEST_F(TuneProgram, ASmallSearchConvergesTheSameForAnyJobsAndSimConfirmsIt) {
    const Outcome one =
        RunProgram(dir, Small("1=3m", "one.json", 1) + " --report " + (dir / "tune.html").string());
    ASSERT_EQ(one.code, 0) << one.out << one.err;
    const Outcome four = RunProgram(dir, Small("1=3m", "four.json", 4));
    ASSERT_EQ(four.code, 0) << four.out << four.err;
    // The files must match byte for byte, so the order in which parallel workers finish may not
    // influence the search.
    EXPECT_EQ(ReadFile((dir / "one.json").string()), ReadFile((dir / "four.json").string()));
    EXPECT_EQ(WithoutWallTime(one.out), WithoutWallTime(four.out));

    const auto written = nlohmann::json::parse(ReadFile((dir / "one.json").string()));
    ASSERT_TRUE(written.is_object());
    EXPECT_EQ(written.size(), 1u) << "only the key searched";
    EXPECT_TRUE(written.at("phase_prices").is_string());

    const Outcome sim =
        RunProgram(dir, "sim --levels 1 --no-progress --remote-config " + (dir / "one.json").string() +
                            " --report " + (dir / "sim.json").string());
    ASSERT_EQ(sim.code, 0) << sim.err;
    const auto report = nlohmann::json::parse(ReadFile((dir / "sim.json").string()));
    const double time = report.at("levels").at(0).at("timeToWin").at("median").get<double>();
    EXPECT_NEAR(time, 180.0, 180.0 * 0.15) << sim.out;
    // The time the tuner promised is the one the sim plays: its line for level 1 names it.
    const std::string promised = one.out.substr(0, one.out.find("tune: "));
    // The trailing spaces tie the match to a column of the table, so a longer text that merely
    // begins with this time does not count.
    EXPECT_NE(promised.find(SimReport::FormatDuration(time) + "   "), std::string::npos)
        << promised << sim.out;
}

// With --also, a level counts by the play furthest from its target: the saver, slower than the
// greedy bot on the start values, gives the time the tuner reports.
TEST_F(TuneProgram, AnotherBotJudgesALevelByWhicheverPlayIsFurthestFromItsTarget) {
    // With a budget of 1 the table shows the start's own pacing, which the two plain sim runs on
    // the same file can reproduce.
    const Outcome tuned = RunProgram(
        dir,
        "tune --targets 1=1m --also saver --keys phase_prices --budget 1 --no-progress --jobs 2 --start " +
            (dir / "start.json").string() + " --out " + (dir / "out.json").string());
    const Outcome saver =
        RunProgram(dir, "sim --levels 1 --no-progress --strategy saver --remote-config " +
                            (dir / "start.json").string() + " --report " + (dir / "saver.json").string());
    const Outcome greedy =
        RunProgram(dir, "sim --levels 1 --no-progress --remote-config " + (dir / "start.json").string() +
                            " --report " + (dir / "greedy.json").string());
    ASSERT_EQ(saver.code, 0) << saver.err;
    ASSERT_EQ(greedy.code, 0) << greedy.err;
    auto timeIn = [&](const std::string& file) {
        return nlohmann::json::parse(ReadFile((dir / file).string()))
            .at("levels")
            .at(0)
            .at("timeToWin")
            .at("median")
            .get<double>();
    };
    const double slow = timeIn("saver.json"), fast = timeIn("greedy.json");
    // Both plays are expected to exceed the one-minute target, so the slower one is the furthest
    // from it. The 10 % margin also keeps the two times apart once formatted; otherwise the last
    // check could fail on equal text.
    ASSERT_GT(slow, fast * 1.1) << "the fixture needs a saver slower than the greedy bot";
    const std::string table = WithoutWallTime(tuned.out);
    EXPECT_NE(table.find(SimReport::FormatDuration(slow)), std::string::npos) << table << tuned.err;
    EXPECT_EQ(table.find(SimReport::FormatDuration(fast)), std::string::npos) << table;
}

TEST_F(TuneProgram, RefusesAnUnknownKeyAndNamesALevelThatMissed) {
    const Outcome key =
        RunProgram(dir, "tune --targets 1=3m --keys phase_prices,colour --out " + (dir / "x.json").string());
    EXPECT_EQ(key.code, 2);
    EXPECT_NE(key.err.find("cannot search the remote key \"colour\""), std::string::npos) << key.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "x.json"));

    const Outcome reach = RunProgram(dir, Small("1=1s", "reach.json", 2));
    // A missed target differs from a refused key: the search has run, so its best values are still
    // written, and only the exit code and the message tell of the miss.
    EXPECT_EQ(reach.code, 1) << reach.out << reach.err;
    // The bot wins at its first look, half a second in, or takes longer than a second: no price between.
    EXPECT_NE(reach.err.find("tune: missed: level 1 won in 0.5 s against the target 1.0 s (-50.0 %"),
              std::string::npos)
        << reach.err;
    EXPECT_TRUE(std::filesystem::exists(dir / "reach.json"));
}

// Whether any process still runs with `text` on its command line.
bool AnyProcessMentions(const std::string& text) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::string cmdline = ReadFile((entry.path() / "cmdline").string());
        // The kernel separates arguments in cmdline with NUL bytes; as spaces they let a text that
        // spans several arguments match.
        std::replace(cmdline.begin(), cmdline.end(), '\0', ' ');
        if (cmdline.find(text) != std::string::npos) return true;
    }
    return false;
}

// Ctrl-C, a hang-up and a polite kill each stop the workers, write the best values found and
// remove the candidates' folder.
TEST_F(TuneProgram, AnInterruptedSearchStillWritesItsBestValues) {
    // Each code is 128 plus the signal's number: 2 for INT, 15 for TERM and 1 for HUP.
    const std::pair<const char*, int> signals[] = {{"INT", 130}, {"TERM", 143}, {"HUP", 129}};
    for (const auto& [signal, code] : signals) {
        const std::filesystem::path temp = dir / (std::string("tmp-") + signal);
        std::filesystem::create_directories(temp);
        // The budget is far too large to finish in the 4 seconds before timeout sends the signal.
        // With --preserve-status, timeout passes on the program's own exit code instead of its
        // usual 124. TMPDIR gives each signal its own folder, so whatever is left there, or still
        // names it, comes from this run.
        const Outcome o =
            RunProgram(dir,
                       "tune --targets 1=3m,2=20m --start " + (dir / "start.json").string() +
                           " --budget 100000 --jobs 2 --no-progress --out " + (dir / "best.json").string(),
                       "TMPDIR=" + temp.string() + " timeout --preserve-status -s " + signal + " 4 ");
        EXPECT_EQ(o.code, code) << signal << o.out << o.err;
        // With exceptions turned off, broken or empty JSON gives a discarded value that is no
        // object, so the next line reports the file's text instead of throwing.
        const auto written = nlohmann::json::parse(ReadFile((dir / "best.json").string()), nullptr, false);
        ASSERT_TRUE(written.is_object()) << signal << ReadFile((dir / "best.json").string());
        EXPECT_TRUE(written.contains("phase_prices"));
        EXPECT_TRUE(written.contains("ring_coefficients"));
        EXPECT_TRUE(std::filesystem::is_empty(temp)) << signal << ": the candidates' folder is left";
        EXPECT_FALSE(AnyProcessMentions(temp.string())) << signal << ": a worker still runs";
        // Removed so that the next signal cannot pass on the file this one left.
        std::filesystem::remove(dir / "best.json");
    }
}

// The page is one self-contained document a browser reads: its charts are there once parsed.
TEST_F(TuneProgram, TheReportPageParsesInABrowser) {
    const char* chromium = "/usr/bin/chromium";
    if (!std::filesystem::exists(chromium)) GTEST_SKIP() << "no " << chromium;
    const Outcome o =
        RunProgram(dir, Small("1=3m", "page.json", 2) + " --report " + (dir / "page.html").string());
    ASSERT_EQ(o.code, 0) << o.err;
    const std::string page = ReadFile((dir / "page.html").string());
    EXPECT_EQ(page.find("<script"), std::string::npos);
    // The first such address in the page must be the SVG namespace, which is a name and is not
    // fetched. If neither is found, both sides are npos and the check passes.
    EXPECT_EQ(page.find("http://www.w3.org/2000/svg\""), page.find("http://"))
        << "nothing fetched from elsewhere";
    const std::string dom = (dir / "dom.html").string(), shot = (dir / "page.png").string();
    const std::string browser =
        std::string(chromium) + " --headless --no-sandbox --disable-gpu --window-size=1280,2400 ";
    // The browser prints the document as it stands after parsing, so the charts counted below are
    // elements it built and not just text in the file.
    ASSERT_EQ(std::system((browser + "--dump-dom file://" + (dir / "page.html").string() + " >" + dom +
                           " 2>/dev/null")
                              .c_str()),
              0);
    const std::string parsed = ReadFile(dom);
    int charts = 0;
    for (std::size_t at = parsed.find("<svg"); at != std::string::npos; at = parsed.find("<svg", at + 1))
        ++charts;
    EXPECT_EQ(charts, 4) << "pacing, money and income after and before, the search";
    EXPECT_NE(parsed.find("<polyline"), std::string::npos);
    ASSERT_EQ(std::system((browser + "--screenshot=" + shot + " file://" + (dir / "page.html").string() +
                           " >/dev/null 2>&1")
                              .c_str()),
              0);
    // An empty page compresses to a small PNG, so the file's size stands in for looking at the
    // picture.
    EXPECT_GT(std::filesystem::file_size(shot), 20000u) << "a blank page";
}
