// Every input a fuzz target ever crashed on, replayed through the same code the fuzzers run
// (fuzz/FuzzInputs.h), plus each seed of fuzz/corpus/. A crash found by scripts/fuzz.sh becomes a
// row of the table once it is mended, named after what it exposed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "fuzz/FuzzInputs.h"
#include "platform/TempDir.h"

namespace {

enum class Target { RemoteConfig, SaveRecords, Script, SaveFile, SaveCode };

struct FuzzCase {
    const char* name;
    Target target;
    // Raw bytes, which may include NUL. A literal holding one must be built with an explicit
    // length, as in PricesHugeNumbers, or the string would end at the first NUL.
    std::string input;
};

std::string RunInput(Target target, const std::string& input) {
    orbit::LogCapture quiet; // the inputs are meant to provoke warnings
    switch (target) {
    case Target::RemoteConfig:
        return orbit::fuzz::RemoteConfigInput(input);
    case Target::SaveRecords:
        return orbit::fuzz::SaveRecordInput(input);
    case Target::Script:
        return orbit::fuzz::ScriptInput(input);
    case Target::SaveFile:
        return orbit::fuzz::SaveFileInput(input);
    case Target::SaveCode:
        return orbit::fuzz::SaveCodeInput(input);
    }
    return "unknown target";
}

// Balanced brackets, so depth is the only unusual thing about the input: Nested(3) gives "[[[]]]".
// The depth must not be negative, as it becomes an unsigned length.
std::string Nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

const std::vector<FuzzCase>& Cases() {
    static const std::vector<FuzzCase> kCases = {
        // Shapes the parsers must refuse without a crash: deep nesting, a number beyond double,
        // bytes that are not UTF-8, a lone key and an empty input.
        {"RemoteDeepNesting", Target::RemoteConfig, "{\"phase_prices\":" + Nested(100000) + "}"},
        {"RemoteBeyondDouble", Target::RemoteConfig, R"({"ball_rotate_pace":1e400})"},
        {"RemoteNotUtf8", Target::RemoteConfig, std::string("{\"level_indexes\":\"\xff\xfe\"}")},
        {"RemoteEmpty", Target::RemoteConfig, ""},
        {"EconomyOnlySeparators", Target::RemoteConfig, std::string("\x03") + ",,,***,"},
        {"EconomyTrailingComma", Target::RemoteConfig, std::string("\x04") + "50*30*100,"},
        {"PricesHugeNumbers", Target::RemoteConfig, std::string("\x00", 1) + "99999999999999999999*1"},
        {"OrderOnlyCommas", Target::RemoteConfig, std::string("\x02") + ",,,,"},
        {"RecordDeepNesting", Target::SaveRecords, "1\n" + Nested(100000)},
        {"RecordCountBeyondInt32", Target::SaveRecords, "99999999999\n{\"ballLevels\":[1]}"},
        {"RecordBallLevelsOfEveryKind", Target::SaveRecords,
         "1\n{\"ballLevels\":[1.5,null,true,-1,1e300,\"2\"]}"},
        {"RecordEmpty", Target::SaveRecords, ""},
        {"ScriptHugeFrameCount", Target::Script,
         "frames 99999999999999999999\nseconds 1e300\nframes 100000000\n"},
        {"ScriptOnlyComments", Target::Script, "#\n# frames 10\n   # tap PlayButton\n"},
        {"ScriptRestartLoop", Target::Script, "restart\nrestart\nquit\nrestart\nframes 2\nprint state\n"},
        {"ScriptControlBytes", Target::Script, std::string("tap \x01\x02\n\x00\x00\nprint text \xff\n", 24)},
        // Rows a code may carry that the store must take and give back unchanged.
        {"CodeKeyWithANul", Target::SaveCode, R"({"settings":[["A\u0000B",1]],"records":[]})"},
        {"CodeRecordOfEscapes", Target::SaveCode,
         R"({"settings":[],"records":[["R","\"\\ud83d\\ude00\\u0000\""]]})"},
        {"CodeExtremeSettings", Target::SaveCode,
         R"({"settings":[["A",9223372036854775807],["B",-9223372036854775808]],"records":[]})"},
        {"CodeNoProgress", Target::SaveCode, R"({"settings":[],"records":[]})"},
    };
    return kCases;
}

class FuzzRegression : public ::testing::TestWithParam<FuzzCase> {};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of FuzzCase. It keeps
// failure output to the name instead of a dump of the object's bytes.
void PrintTo(const FuzzCase& c, std::ostream* os) {
    *os << c.name;
}

} // namespace

TEST_P(FuzzRegression, HoldsUp) {
    EXPECT_EQ(RunInput(GetParam().target, GetParam().input), "");
}

INSTANTIATE_TEST_SUITE_P(Table, FuzzRegression, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<FuzzCase>& info) {
                             // The name becomes the end of the test's name, as in
                             // Table/FuzzRegression.HoldsUp/RemoteEmpty, so it must be unique in
                             // the table and use only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

TEST(FuzzCorpus, EverySeedHoldsUp) {
    const std::filesystem::path corpus = std::filesystem::path(ORBIT_SOURCE_DIR) / "fuzz" / "corpus";
    const std::vector<std::pair<std::string, Target>> targets = {{"remote_config", Target::RemoteConfig},
                                                                 {"save_records", Target::SaveRecords},
                                                                 {"script", Target::Script},
                                                                 {"save_file", Target::SaveFile},
                                                                 {"save_code", Target::SaveCode}};
    int seeds = 0;
    for (const auto& [folder, target] : targets) {
        for (const auto& entry : std::filesystem::directory_iterator(corpus / folder)) {
            EXPECT_EQ(RunInput(target, orbit::platform::testing::ReadFile(entry.path())), "") << entry.path();
            ++seeds;
        }
    }
    EXPECT_GT(seeds, 0);
}
