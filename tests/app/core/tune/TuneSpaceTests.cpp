/*
 * Checks how a point of the search turns into the texts of a remote config and back from start
 * values. A point has one coordinate per parameter, a natural logarithm: of the price itself for
 * phase_prices, of a factor on the start value for the other keys moved here. The helpers build a
 * space from the shared start values and find a coordinate by its label, so a test can move one
 * parameter, call ValuesAt and compare the exact text.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/core/tune/TuneSpace.h"

namespace {
const TuneSpace::Values kStart = {
    {"ball_rotate_pace", "2"},
    {"level_loop_start_index", "0"},
    {"special_ball_start_time", "240"},
    {"phase_prices", "2000000*50000000"},
    {"ball_prices", "5*25*125"},
    {"ball_coefficients", "10*10*15.1"},
    {"merge_coefficients", "50*30*100,60*35*110*7"},
    {"ring_coefficients", "20*10*1500"},
    {"route_coefficients", "20*10*1500"},
    {"income_coefficients", "20*40*2"},
};

// An ASSERT cannot be used in a function that returns a value, so a failed Make is reported and
// the caller goes on with whatever `space` holds.
TuneSpace Make(const std::vector<std::string>& keys, const std::vector<int>& levels, int slots = 3) {
    TuneSpace space;
    std::string error;
    EXPECT_TRUE(TuneSpace::Make(keys, kStart, levels, slots, space, error)) << error;
    return space;
}

// A missing label marks the test as failed and yields 0, so the caller continues with the first
// coordinate.
std::size_t Index(const TuneSpace& space, const std::string& label) {
    for (std::size_t i = 0; i < space.parameters().size(); ++i)
        if (space.parameters()[i].label == label) return i;
    ADD_FAILURE() << "no parameter " << label;
    return 0;
}
} // namespace

TEST(TuneSpace, TheStartPointGivesTheStartValuesWithEveryLevelWrittenOut) {
    // The start lists have two entries and level 3 needs a third: phase_prices wraps round to its
    // first entry, while merge_coefficients repeats its last.
    const TuneSpace space = Make({"phase_prices", "ball_prices", "merge_coefficients"}, {1, 2, 3});
    const TuneSpace::Values values = space.ValuesAt(space.Start());
    // Unchanged numbers keep their text; a list gains the entries the levels searched read.
    EXPECT_EQ(values.at("phase_prices"), "2000000*50000000*2000000");
    EXPECT_EQ(values.at("ball_prices"), "5*25*125");
    EXPECT_EQ(values.at("merge_coefficients"), "50*30*100,60*35*110*7,60*35*110*7");
    EXPECT_EQ(values.size(), 3u) << "only the keys searched";
}

TEST(TuneSpace, StepsAreRatiosAndValuesStayWhatTheGameAccepts) {
    const TuneSpace space = Make({"phase_prices", "ball_prices", "merge_coefficients"}, {2, 4}, 3);
    std::vector<double> point = space.Start();
    point[Index(space, "phase_prices[2]")] = std::log(1234.4);
    // Half of 60*35*110 is 30*17.5*55, and 17.5 is rounded to 18.
    point[Index(space, "merge_coefficients[2]")] = std::log(0.5);
    point[Index(space, "ball_prices")] = std::log(2.0);
    const TuneSpace::Values values = space.ValuesAt(point);
    EXPECT_EQ(values.at("phase_prices"), "2000000*1234*2000000*50000000");
    EXPECT_EQ(values.at("ball_prices"), "10*50*250");
    // Base and increment whole, the ratio scaled, a fourth number kept; level 4 reads slot 1.
    EXPECT_EQ(values.at("merge_coefficients"), "50*30*100,30*18*55*7,60*35*110*7");
    EXPECT_EQ(space.parameters()[Index(space, "merge_coefficients[1]")].levels, std::vector<int>{4});

    // Far outside the bounds: clamped to prices of at least 1 and within a whole number.
    for (double& x : point)
        x = 1e6;
    for (const auto& [key, text] : space.ValuesAt(point)) {
        std::string error;
        EXPECT_TRUE(TuneSpace::Valid(key, text, error)) << key << "=" << text << ": " << error;
    }
    // Only levels 2 and 4 are searched and reach the largest 32-bit signed integer; the entries
    // for levels 1 and 3 keep their start price.
    EXPECT_EQ(space.ValuesAt(point).at("phase_prices"), "2000000*2147483647*2000000*2147483647");
    for (double& x : point)
        x = -1e6;
    EXPECT_EQ(space.ValuesAt(point).at("phase_prices"), "2000000*1*2000000*1");
    EXPECT_EQ(space.ValuesAt(point).at("ball_prices"), "1*1*1");
}

TEST(TuneSpace, RefusesKeysItCannotSearchAndStartValuesTheGameWouldNot) {
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"phase_price"}, "cannot search the remote key \"phase_price\""},
        {{"banner_active"}, "cannot search"},
        {{"level_loop_start_index"}, "a factor only moves a value above 0"},
        {{"phase_prices", "phase_prices"}, "named twice"},
    };
    for (const auto& [keys, reason] : cases) {
        TuneSpace space;
        std::string error;
        // The reason must be reported through `error`; only a part of it is compared, so the rest
        // of the wording may change.
        EXPECT_FALSE(TuneSpace::Make(keys, kStart, {1}, 3, space, error));
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
    for (const auto& [key, text] :
         std::vector<std::pair<std::string, std::string>>{{"phase_prices", "100*x"},
                                                          {"phase_prices", "-1*5"},
                                                          {"ring_coefficients", "20*10"},
                                                          {"ball_rotate_pace", "fast"}}) {
        // Each case spoils one entry in a fresh copy, so the refusal can only come from that key.
        // The entry 20*10 has two numbers where the accepted one has three.
        TuneSpace::Values start = kStart;
        start[key] = text;
        TuneSpace space;
        std::string error;
        EXPECT_FALSE(TuneSpace::Make({key}, start, {1}, 3, space, error)) << text;
        EXPECT_NE(error.find("start value"), std::string::npos) << error;
    }
}

TEST(TuneSpace, ANumberKeyIsOneFactorOnItsValueWrittenAsAJsonNumber) {
    const TuneSpace space = Make({"ball_rotate_pace", "special_ball_start_time"}, {1, 2});
    std::vector<double> point = space.Start();
    // 2 times 1.2345 is 2.469, while 240 times 0.3333 is 79.992 and is rounded to 80.
    point[Index(space, "ball_rotate_pace")] = std::log(1.2345);
    point[Index(space, "special_ball_start_time")] = std::log(0.3333);
    const TuneSpace::Values values = space.ValuesAt(point);
    EXPECT_EQ(values.at("ball_rotate_pace"), "2.469");
    EXPECT_EQ(values.at("special_ball_start_time"), "80"); // a whole number of seconds
    EXPECT_EQ(TuneSpace::ConfigJson(values),
              "{\n  \"ball_rotate_pace\": 2.469,\n  \"special_ball_start_time\": 80\n}\n");
    // One factor serves the whole game, so this single parameter lists both levels searched.
    EXPECT_EQ(space.parameters()[Index(space, "ball_rotate_pace")].levels, (std::vector<int>{1, 2}));
}

// The four digits limit only the decimals: 0.123456 becomes 0.1235, but 123456.7 keeps its whole
// part and rounds to 123457. Trailing zeros are dropped, so 2.0 is written as 2.
TEST(TuneSpace, DecimalsHaveFourSignificantDigits) {
    const std::pair<double, const char*> cases[] = {
        {15.1, "15.1"}, {0.123456, "0.1235"}, {1500, "1500"}, {123456.7, "123457"}, {2.0, "2"}, {0.5, "0.5"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(TuneSpace::FormatDecimal(value), text);
}
