// The real program: exit codes and what it prints.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Database.h"
#include "platform/TempDir.h"

using orbit::platform::testing::ReadFile;
using orbit::platform::testing::TempDir;

namespace {
const std::string kProgram = std::string(ORBIT_BINARY_DIR) + "/app/orbitmerge";
const std::string kScenarios = std::string(ORBIT_SOURCE_DIR) + "/tests/app/scenarios/";

struct Outcome {
    int code = -1;
    std::string out, err;
};

Outcome RunProgram(const TempDir& dir, const std::string& arguments) {
    const std::string out = (dir / "stdout").string(), err = (dir / "stderr").string();
    const int status = std::system((kProgram + " " + arguments + " >" + out + " 2>" + err).c_str());
    Outcome outcome;
    outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.out = ReadFile(out);
    outcome.err = ReadFile(err);
    return outcome;
}

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kProgram))
            FAIL() << kProgram << " is not built: build the orbitmerge target first";
    }
    TempDir dir;
};
} // namespace

TEST_F(ProgramTest, SavedStateComesBackAfterARestart) {
    const Outcome o =
        RunProgram(dir, "script " + kScenarios + "restart.script --data-dir " + (dir / "data").string());
    ASSERT_EQ(o.code, 0) << o.err;
    // A first start: the tutorial grants the price of its four purchases (115 with the default
    // prices) and saves it at once; the level never starts, so nothing else is earned. The restart
    // loads it back and does not grant it a second time.
    EXPECT_EQ(o.out.rfind("115\n{\"frame\":2,", 0), 0u) << o.out;
    EXPECT_NE(o.out.find("\"money\":115,"), std::string::npos) << o.out;
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "save.db"));
}

TEST_F(ProgramTest, ABadLineExitsWithItsNumber) {
    const Outcome o =
        RunProgram(dir, "script " + kScenarios + "bad-line.script --data-dir " + (dir / "data").string());
    EXPECT_EQ(o.code, 1);
    EXPECT_NE(o.err.find("bad-line.script:3: frames needs"), std::string::npos) << o.err;
    EXPECT_TRUE(o.out.empty()) << o.out;
}

TEST_F(ProgramTest, BadUsageExitsWithTwo) {
    for (const char* arguments :
         {"script", "--seed x", "fly", "script /no/such/file.script", "script /tmp"}) {
        const Outcome o = RunProgram(dir, arguments);
        EXPECT_EQ(o.code, 2) << arguments;
        EXPECT_NE(o.err.find("orbitmerge: "), std::string::npos) << o.err;
    }
    EXPECT_EQ(RunProgram(dir, "--version").code, 0);
}

// A second game on a folder another one holds runs nothing and touches nothing there.
TEST_F(ProgramTest, AHeldDataDirectoryExitsWithThree) {
    const std::filesystem::path data = dir / "data";
    const auto first = orbit::platform::Database::Open(data);
    ASSERT_TRUE(first->SetSetting("Currency", 42));
    first->WaitForWriter();
    const std::string before = ReadFile(data / "save.db");
    const Outcome o = RunProgram(dir, "script " + kScenarios + "restart.script --data-dir " + data.string());
    EXPECT_EQ(o.code, 3);
    EXPECT_NE(o.err.find("Another game holds the data directory"), std::string::npos) << o.err;
    EXPECT_TRUE(o.out.empty()) << o.out;
    EXPECT_EQ(ReadFile(data / "save.db"), before);
    EXPECT_FALSE(std::filesystem::exists(data / "analytics.jsonl"));
}

// A file named on the command line is read only up to a bound: /dev/zero, or a file of many
// gigabytes, is refused with the limit instead of filling memory.
TEST_F(ProgramTest, AnInputFileBeyondItsBoundIsRefusedWithTheLimit) {
    const std::filesystem::path huge = dir / "huge.json";
    std::ofstream(huge) << "{";
    std::filesystem::resize_file(huge, 6ull << 30); // sparse: six gigabytes of nothing
    struct Case {
        std::string arguments;
        const char* says;
    };
    const Case cases[] = {
        {"script /dev/zero", "cannot read the scenario /dev/zero: it is larger than 16 MiB"},
        {"sim --levels 1 --expect /dev/zero", "larger than 16 MiB"},
        {"tune --targets 1=10m --out " + (dir / "out.json").string() + " --start /dev/zero",
         "cannot read the start file /dev/zero: it is larger than 4 MiB"},
        {"tune --targets 1=10m --out " + (dir / "out.json").string() + " --start " + huge.string(),
         "larger than 4 MiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Outcome o = RunProgram(dir, c.arguments);
        EXPECT_EQ(o.code, 2);
        EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
    }
    // The remote values are bounded as well: the game plays on with its defaults.
    std::ofstream(dir / "frames.script") << "frames 2\n";
    const Outcome o = RunProgram(dir, "script " + (dir / "frames.script").string() + " --remote-config " +
                                          huge.string() + " --data-dir " + (dir / "data").string());
    EXPECT_EQ(o.code, 0) << o.err;
    EXPECT_NE(o.err.find("larger than 4 MiB"), std::string::npos) << o.err;
}
