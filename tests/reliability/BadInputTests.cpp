// Outside data the game must survive: remote values and save records of every wrong sort, each
// with the outcome it must have - the documented default or repair, the warnings it must print
// (one naming the key, or none for values that are odd but valid), and a game that plays on: the
// real game scene ticks and a purchase goes through.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"
#include "game/balls/BallAdder.h"
#include "game/balls/BallCircleAdder.h"
#include "game/balls/BallSystem.h"
#include "game/balls/BallSystemController.h"
#include "game/core/LevelState.h"
#include "game/core/RemoteConfigManager.h"
#include "game/level/LevelManager.h"
#include "game/ui/shop/UIInGameButton.h"
#include "platform/RemoteConfigFile.h"
#include "platform/SaveStore.h"
#include "platform/StoredSettings.h"
#include "reliability/GameRun.h"

using orbit::LogCapture;
using orbit::LogLevel;
using reliability::GameRun;

namespace {

// Counts lines, not matches: a line that holds the fragment twice counts once. Everything above
// Info counts, so an error is included as well as a warning.
int WarningsNaming(const LogCapture& log, const std::string& fragment) {
    int n = 0;
    for (const LogCapture::Line& line : log.Lines())
        if (line.level != LogLevel::Info && line.text.find(fragment) != std::string::npos) ++n;
    return n;
}

// Joins count copies with the separator between them: "1000", '*' and 3 give "1000*1000*1000". A
// count of zero gives an empty text.
std::string Repeated(const std::string& entry, char separator, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += (i ? std::string(1, separator) : std::string()) + entry;
    return text;
}

// "unknown_0":0,"unknown_1":1,... keys no part of the game reads.
std::string UnknownKeys(int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += (i ? "," : "") + ("\"unknown_" + std::to_string(i) + "\":" + std::to_string(i));
    return text;
}

// Looks the manager up on each call, since each test starts a game of its own. It can be used once
// the game is open.
RemoteConfigManager& Remote() {
    return *ManagerLocator::Instance()->remoteConfigManager;
}

// The defaults that refused price lists must fall back to; they have to change together with the
// game's own.
const std::vector<int> kLevelPrices = {2000000, 50000000};
const std::vector<int> kBallPrices = {5, 25, 125, 625, 3125, 15625, 78125};

// One bad remote file and what must come of it. The json goes to the game as it stands, outcome
// checks the values the game ended up with, and the warning count is exact, so a repeated warning
// fails as surely as a missing one.
struct RemoteCase {
    // Becomes part of the test's name, so it must be unique in the table and hold just letters and
    // digits.
    const char* name;
    std::string json;
    std::string warnedAbout; // text every expected warning holds
    int warnings;            // how many warnings hold it
    // A function rather than a value, because the table is built before a game exists to ask.
    std::function<void()> outcome;
};

// Rows with zero warnings hold odd but valid values, such as a list of 100000 prices. A loop start
// outside the order of three levels is judged by its effect: GetLevel(4) gives 1 and GetLevel(5)
// gives 2, as when the order repeats from its first level. Of a key given twice the last value
// counts, here 4. The 5000 unknown keys may cause no more than kUnknownKeysNamed + 1 warnings, so
// a bad file cannot flood the log.
std::vector<RemoteCase> RemoteCases() {
    return {
        {"NumberAsText", R"({"ball_rotate_pace":"fast"})", "ball_rotate_pace", 1,
         [] { EXPECT_FLOAT_EQ(Remote().rotateSpeedValue, 2.0f); }},
        {"SwitchAsNumber", R"({"ring_animation_on":1})", "ring_animation_on", 1,
         [] { EXPECT_TRUE(Remote().isRingAnimActive); }},
        {"WholeNumberWithFraction", R"({"save_time_interval":2.5})", "save_time_interval", 1,
         [] { EXPECT_EQ(Remote().saveTimeInterval, 30); }},
        {"SaveIntervalZero", R"({"save_time_interval":0})", "save_time_interval", 1,
         [] { EXPECT_EQ(Remote().saveTimeInterval, 30); }},
        {"SaveIntervalNegative", R"({"save_time_interval":-5})", "save_time_interval", 1,
         [] { EXPECT_EQ(Remote().saveTimeInterval, 30); }},
        {"ListAsJsonArray", R"({"phase_prices":[1,2]})", "phase_prices", 1,
         [] { EXPECT_EQ(Remote().levelPrices, kLevelPrices); }},
        {"EmptyPriceList", R"({"phase_prices":""})", "phase_prices", 1,
         [] { EXPECT_EQ(Remote().levelPrices, kLevelPrices); }},
        {"EmptyIncomeList", R"({"ball_prices":""})", "ball_prices", 1,
         [] { EXPECT_EQ(Remote().ballPrices, kBallPrices); }},
        {"HugePriceList", R"({"phase_prices":")" + Repeated("1000", '*', 100000) + R"("})", "phase_prices", 0,
         [] { EXPECT_EQ(Remote().levelPrices.size(), 100000u); }},
        {"HugeEconomyList", R"({"ball_coefficients":")" + Repeated("10*10*15.1", ',', 20000) + R"("})",
         "ball_coefficients", 0, [] { EXPECT_EQ(Remote().GetEconValues("ball_coefficients").size(), 3u); }},
        {"NegativePrice", R"({"phase_prices":"-5*100"})", "phase_prices", 1,
         [] { EXPECT_EQ(Remote().levelPrices, kLevelPrices); }},
        {"NegativeIncome", R"({"ball_prices":"5*-25"})", "ball_prices", 1,
         [] { EXPECT_EQ(Remote().ballPrices, kBallPrices); }},
        {"NegativeEconomy", R"({"merge_coefficients":"-50*30*100"})", "merge_coefficients", 1,
         [] {
             EXPECT_EQ(Remote().GetEconValues("merge_coefficients"), (std::vector<float>{50, 30, 100}));
         }},
        {"ZeroPrices", R"({"phase_prices":"0","ball_coefficients":"0*0*0"})", "coefficients", 0,
         [] {
             // Zero is a valid price and a valid coefficient, so both lists are taken as given and
             // do not fall back to the defaults.
             EXPECT_EQ(Remote().levelPrices, std::vector<int>{0});
             EXPECT_EQ(Remote().GetEconValues("ball_coefficients"), (std::vector<float>{0, 0, 0}));
         }},
        {"PriceBeyondInt32", R"({"phase_prices":"2147483648"})", "phase_prices", 1,
         [] { EXPECT_EQ(Remote().levelPrices, kLevelPrices); }},
        {"EnormousEconomy", R"({"ball_coefficients":"1e30*1e30*1e30"})", "ball_coefficients", 0,
         [] { EXPECT_FLOAT_EQ(Remote().GetEconValues("ball_coefficients")[0], 1e30f); }},
        {"NaNInEconomy", R"({"ball_coefficients":"nan*10*15.1"})", "ball_coefficients", 1,
         [] {
             // NaN fails every ordered comparison, so a check written as value < 0 would let it
             // through. The expected list holds 10 where nan stood.
             EXPECT_EQ(Remote().GetEconValues("ball_coefficients"), (std::vector<float>{10, 10, 15.1f}));
         }},
        {"InfinityInEconomy", R"({"income_coefficients":"20*inf*2"})", "income_coefficients", 1,
         [] {
             // Infinity passes a check for negative numbers, so it needs an upper bound or a test
             // for finite values; 40 stands in its place here.
             EXPECT_EQ(Remote().GetEconValues("income_coefficients"), (std::vector<float>{20, 40, 2}));
         }},
        {"ShortEconomyEntry", R"({"ring_coefficients":"20*10"})", "ring_coefficients", 1,
         [] {
             // The entry has two numbers where three are needed; the third is filled in with 1500,
             // so code that reads index 2 finds a value.
             EXPECT_EQ(Remote().GetEconValues("ring_coefficients"), (std::vector<float>{20, 10, 1500}));
         }},
        {"NumberBeyondFloat", R"({"ball_rotate_pace":1e39})", "ball_rotate_pace", 1,
         [] { EXPECT_FLOAT_EQ(Remote().rotateSpeedValue, 2.0f); }},
        {"NumberBeyondDouble", R"({"ball_rotate_pace":1e400,"ball_min_pace":0.25})", "1e400, out of range", 1,
         [] {
             // 1e400 is beyond even a double, whose largest value is about 1.8e308, so it fails
             // while the number is read and not when it is narrowed to float.
             EXPECT_FLOAT_EQ(Remote().rotateSpeedValue, 2.0f);
             EXPECT_FLOAT_EQ(Remote().minRotateSpeedValue, 0.25f); // the rest of the file is read
         }},
        {"NumberBeyondFloatIsOutOfRange", R"({"offline_income_factor":3.5e38})", "3.5e+38, out of range", 1,
         [] { EXPECT_FLOAT_EQ(Remote().offlineIncomeFactor, 1.0f); }},
        {"WholeNumberBeyond64Bits", R"({"offline_max_minutes":9223372036854775807})",
         "9223372036854775807, out of range", 1, [] { EXPECT_EQ(Remote().offlineMaxMinutes, 120); }},
        {"LoopStartAtEnd", R"({"level_loop_start_index":3})", "level_loop_start_index", 1,
         [] { EXPECT_EQ(ManagerLocator::Instance()->levelManager->GetLevel(4), 1); }},
        {"LoopStartNegative", R"({"level_loop_start_index":-1})", "level_loop_start_index", 1,
         [] { EXPECT_EQ(ManagerLocator::Instance()->levelManager->GetLevel(5), 2); }},
        {"OrderAsNumber", R"({"level_indexes":5})", "level_indexes", 1,
         [] { EXPECT_EQ(Remote().levelIndexes, "1,2,3"); }},
        {"UnknownKey", R"({"ball_rotate_pase":3})", "ball_rotate_pase", 1,
         [] { EXPECT_FLOAT_EQ(Remote().rotateSpeedValue, 2.0f); }},
        {"DuplicateKey", R"({"ball_rotate_pace":3,"ball_min_pace":0.25,"ball_rotate_pace":4})",
         "\"ball_rotate_pace\" appears 2 times", 1, [] { EXPECT_FLOAT_EQ(Remote().rotateSpeedValue, 4.0f); }},
        {"FloodOfUnknownKeys", "{" + UnknownKeys(5000) + "}", "Unknown remote key",
         orbit::platform::RemoteConfigFile::kUnknownKeysNamed + 1,
         [] { EXPECT_FLOAT_EQ(Remote().rotateSpeedValue, 2.0f); }},
        {"NotAnObject", R"(["phase_prices","1*2"])", "remote", 1,
         [] { EXPECT_EQ(Remote().levelPrices, kLevelPrices); }},
    };
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RemoteCase. Without it a failing test would print the parameter as raw bytes.
void PrintTo(const RemoteCase& c, std::ostream* os) {
    *os << c.name;
}

class RemoteBadInput : public ::testing::TestWithParam<RemoteCase> {};

} // namespace

TEST_P(RemoteBadInput, TakesItsDefaultWarnsAndPlaysOn) {
    const RemoteCase& c = GetParam();
    // The capture starts before the game, so it also holds what is printed while the file is
    // loaded. Warnings are counted after outcome, which may cause some by asking for values, and
    // before the frames, so later play does not change the number.
    LogCapture log;
    GameRun game(c.json);
    ASSERT_TRUE(game.OpenGame()) << "the game scene did not open";
    c.outcome();
    EXPECT_EQ(WarningsNaming(log, c.warnedAbout), c.warnings) << "warnings about " << c.warnedAbout;
    game.Frames(120);
    // An empty answer means that no purchase went through. Frames run before and after it, so the
    // game must also keep ticking with the purchase made.
    EXPECT_NE(game.BuySomething(), "") << "nothing could be bought: " << game.lastError();
    game.Frames(120);
}

// Without this function the tests would be numbered, and a failure would not tell which row it
// belongs to.
INSTANTIATE_TEST_SUITE_P(Table, RemoteBadInput, ::testing::ValuesIn(RemoteCases()),
                         [](const ::testing::TestParamInfo<RemoteCase>& info) {
                             return std::string(info.param.name);
                         });

// [Save records] ---------------------------------------------------------------------------------

namespace {

// Valid only while a game scene is open; the test checks Instance for null before it runs an
// outcome.
BallSystemController& Controller() {
    return *BallSystemController::Instance();
}

struct RecordCase {
    const char* name;
    // Written to the store as raw text, so a value can be broken JSON.
    std::vector<std::pair<std::string, std::string>> records; // as the store holds them
    std::string warnedAbout;
    int warnings;
    std::function<void()> outcome;
    // Last and with a default, because the rows are filled by position: those that need no
    // settings can leave it out.
    std::vector<std::pair<std::string, std::int64_t>> settings =
        {}; // stored settings, as the store holds them
};

std::string LevelText() {
    return orbit::Scene::Current()->FindIncludingInactive("LevelText")->GetComponent<orbit::Text>()->text;
}

// The scene must hold an object of this name with a UIInGameButton on it; inactive objects are
// found as well, so a hidden button can be checked.
UIInGameButton& PricedButton(const char* name) {
    return *orbit::Scene::Current()->FindIncludingInactive(name)->GetComponent<UIInGameButton>();
}

std::vector<RecordCase> RecordCases() {
    // The outcomes run after this function has returned, so they capture this helper and the next
    // by value with [=]; a capture by reference would point to locals that are gone. The helpers
    // capture nothing and look the first system up on each call.
    const auto firstSystemBalls = [] {
        return Controller().ballSystems()[0]->ballAdder->GetBallStats().ballLevels;
    };
    const auto firstSystemRings = [] {
        return Controller().ballSystems()[0]->ballCircleAdder->GetBallCircleStats();
    };
    // A record that is not JSON or has the wrong shape leaves the game with one ball system or
    // ring level 1, while a number out of range is brought to the nearest end: ring level -7
    // becomes 1 and 99999 becomes MaxBallCircleLevel. A count stored as text falls back to 1
    // without a warning that names its key.
    return {
        {"BallRecordNotJson",
         {{"BallSystemCount", "1"}, {"BallStats0", "{ballLevels:"}},
         "BallStats0",
         1,
         [=] { EXPECT_EQ(Controller().GetCurrentSystemCount(), 1); }},
        {"BallRecordWrongShape",
         {{"BallSystemCount", "1"}, {"BallStats0", R"({"ballLevels":{"0":1}})"}},
         "BallStats0",
         1,
         [=] { EXPECT_EQ(Controller().GetCurrentSystemCount(), 1); }},
        {"BallLevelsAsText",
         {{"BallSystemCount", "1"}, {"BallStats0", R"({"ballLevels":["1","2"]})"}},
         "BallStats0",
         1,
         [=] { EXPECT_EQ(Controller().GetCurrentSystemCount(), 1); }},
        {"RingRecordWrongShape",
         {{"BallSystemCount", "1"}, {"BallCircleStats0", "[5,2]"}},
         "BallCircleStats0",
         1,
         [=] { EXPECT_EQ(firstSystemRings().ballCircleLevel, 1); }},
        {"CountAsText",
         {{"BallSystemCount", "\"two\""}},
         "BallSystemCount",
         0,
         [=] { EXPECT_EQ(Controller().GetCurrentSystemCount(), 1); }},
        {"HugeSystemCount",
         {{"BallSystemCount", "2000000000"}},
         "BallSystemCount",
         1,
         [=] {
             // The count is cut to the number of systems the scene really has, so code that walks
             // up to it stays inside the list.
             EXPECT_EQ(Controller().GetCurrentSystemCount(),
                       static_cast<int>(Controller().ballSystems().size()));
         }},
        {"NegativeSystemCount",
         {{"BallSystemCount", "-3"}},
         "BallSystemCount",
         1,
         [=] { EXPECT_EQ(Controller().GetCurrentSystemCount(), 1); }},
        {"HugeBallList",
         {{"BallSystemCount", "1"}, {"BallStats0", R"({"ballLevels":[)" + Repeated("1", ',', 100000) + "]}"}},
         "BallStats0",
         1,
         [=] {
             // Of the 100000 stored balls as many stay as there are slots, and the whole cut gives
             // one warning, not one for each ball dropped.
             EXPECT_EQ(static_cast<int>(firstSystemBalls().size()),
                       Controller().ballSystems()[0]->ballAdder->SlotCount());
         }},
        {"NegativeBallLevel",
         {{"BallSystemCount", "1"}, {"BallStats0", R"({"ballLevels":[-4,1]})"}},
         "BallStats0",
         1,
         [=] { EXPECT_EQ(firstSystemBalls()[0], 0); }},
        {"HugeBallLevel",
         {{"BallSystemCount", "1"}, {"BallStats0", R"({"ballLevels":[2147483647]})"}},
         "BallStats0",
         1,
         [=] { EXPECT_LE(firstSystemBalls()[0], 6); }},
        {"NegativeRingLevel",
         {{"BallSystemCount", "1"}, {"BallCircleStats0", R"({"ballCircleLevel":-7,"ballCircleCount":1})"}},
         "BallCircleStats0",
         1,
         [=] { EXPECT_EQ(firstSystemRings().ballCircleLevel, 1); }},
        {"HugeRingLevel",
         {{"BallSystemCount", "1"}, {"BallCircleStats0", R"({"ballCircleLevel":99999,"ballCircleCount":1})"}},
         "BallCircleStats0",
         1,
         [=] { EXPECT_EQ(firstSystemRings().ballCircleLevel, BallCircleAdder::MaxBallCircleLevel); }},
        {"HugeRingCount",
         {{"BallSystemCount", "1"},
          {"BallCircleStats0", R"({"ballCircleLevel":3,"ballCircleCount":2147483647})"}},
         "BallCircleStats0",
         1,
         [=] {
             // The ring count may not exceed the ring objects that exist, just as the system count
             // may not exceed the systems.
             EXPECT_EQ(
                 firstSystemRings().ballCircleCount,
                 static_cast<int>(Controller().ballSystems()[0]->ballCircleAdder->ballCircleList().size()));
         }},
        {"RingLevelBeyondInt32",
         {{"BallSystemCount", "1"},
          {"BallCircleStats0", R"({"ballCircleLevel":4294967296,"ballCircleCount":1})"}},
         "BallCircleStats0",
         1,
         [=] { EXPECT_EQ(firstSystemRings().ballCircleLevel, 1); }},
        {"ButtonLevelsAtTheEnds",
         {},
         "stored button level",
         2,
         [] {
             // ButtonLevel0 belongs to AddBallButton and ButtonLevel4 to AddSystemButton: -5 rises
             // to 0 and 2147483647 falls to kMaxButtonLevel, with one warning for each.
             EXPECT_EQ(PricedButton("AddBallButton").buttonLevel(), 0);
             EXPECT_EQ(PricedButton("AddSystemButton").buttonLevel(), UIInGameButton::kMaxButtonLevel);
             // rfind with position 0 looks at the start of the text alone and returns 0 if a minus
             // sign stands there. A price that overflowed at the top level would show as negative.
             EXPECT_NE(PricedButton("AddSystemButton").priceText->text.rfind('-', 0), 0u);
         },
         {{"ButtonLevel0", -5}, {"ButtonLevel4", 2147483647}}},
        {"ButtonLevelBeyondInt32",
         {},
         "stored button level",
         2,
         [] {
             // 99999999999 does not fit in 32 bits, so the limits must be applied to the stored
             // 64-bit value; ButtonLevel3 is the one of IncomeButton.
             EXPECT_EQ(PricedButton("AddSystemButton").buttonLevel(), UIInGameButton::kMaxButtonLevel);
             EXPECT_EQ(PricedButton("IncomeButton").buttonLevel(), 0);
         },
         {{"ButtonLevel4", 99999999999}, {"ButtonLevel3", -99999999999}}},
        {"MoneyBeyondInt32",
         {},
         "stored money \"Currency\"",
         1,
         [] { EXPECT_GE(CurrencyManager::CurrentCurrency(), 2147483647 - 1000000); },
         {{"Currency", 99999999999}, {"TutorialPlayed", 1}}},
        {"MoneyNegative",
         {},
         "stored money \"Currency\"",
         1,
         [] { EXPECT_EQ(CurrencyManager::CurrentCurrency(), 0); },
         {{"Currency", -5}, {"TutorialPlayed", 1}}},
        {"LevelIndexNegative",
         {},
         "LevelIndexKey",
         1,
         [] { EXPECT_EQ(LevelText(), "LEVEL 1"); },
         {{"LevelIndexKey", -3}}},
        {"LevelIndexAtTheTopOfInt32",
         {},
         "LevelIndexKey",
         1,
         [] {
             // The label shows the index plus one, so index 0 reads "LEVEL 1". The stored
             // 2147483646 fits in 32 bits but is still above kMaxLevelIndex, hence the warning.
             EXPECT_EQ(LevelText(), "LEVEL " + std::to_string(LevelState::kMaxLevelIndex + 1));
             ManagerLocator::Instance()->levelManager->NextLevel(); // a win there stays there
             EXPECT_EQ(LevelState::LevelIndex(), LevelState::kMaxLevelIndex);
         },
         {{"LevelIndexKey", 2147483646}}},
        {"LevelIndexBeyondInt32",
         {},
         "LevelIndexKey",
         1,
         [] { EXPECT_EQ(LevelState::LevelIndex(), LevelState::kMaxLevelIndex); },
         {{"LevelIndexKey", 99999999999}}},
    };
}

void PrintTo(const RecordCase& c, std::ostream* os) {
    *os << c.name;
}

// Adds nothing to the fixture; its own type keeps these cases in a suite apart from the remote
// ones.
class RecordBadInput : public ::testing::TestWithParam<RecordCase> {};

} // namespace

TEST_P(RecordBadInput, IsRepairedWarnsAndPlaysOn) {
    const RecordCase& c = GetParam();
    LogCapture log;
    GameRun game;
    // The order matters: Start comes before the writes to the save store, and OpenGame after them,
    // so that the scene loads the damaged rows.
    game.Start();
    for (const auto& [key, value] : c.records)
        ASSERT_TRUE(orbit::platform::SaveStore::SetRecord(key, value));
    // SetLong takes 64 bits, so values beyond the int32 range reach the store unchanged.
    for (const auto& [key, value] : c.settings)
        ASSERT_TRUE(orbit::platform::StoredSettings::SetLong(key, value));
    ASSERT_TRUE(game.OpenGame()) << "the game scene did not open";
    // The outcomes use Controller(), which dereferences this pointer, so the test must stop here
    // if it is null.
    ASSERT_NE(BallSystemController::Instance(), nullptr);
    c.outcome();
    EXPECT_EQ(WarningsNaming(log, c.warnedAbout), c.warnings) << "warnings about " << c.warnedAbout;
    game.Frames(120);
    EXPECT_NE(game.BuySomething(), "") << "nothing could be bought: " << game.lastError();
    game.Frames(120);
}

INSTANTIATE_TEST_SUITE_P(Table, RecordBadInput, ::testing::ValuesIn(RecordCases()),
                         [](const ::testing::TestParamInfo<RecordCase>& info) {
                             return std::string(info.param.name);
                         });
