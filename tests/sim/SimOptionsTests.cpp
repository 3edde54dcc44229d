/*
 * Runs argument lists through SimOptions::Parse: one list that sets many options at once, checked
 * field by field, and a table of bad lists that must each be refused with a message naming the
 * option at fault.
 */
#include <gtest/gtest.h>

#include "app/core/sim/SimOptions.h"

TEST(SimOptions, ReadsEveryOption) {
    SimOptions o;
    std::string error;
    // The values differ from one another so that a mix-up between fields shows; --no-progress
    // stands alone and takes no value.
    ASSERT_TRUE(SimOptions::Parse({"--levels", "2", "--max-hours", "1.5", "--strategy", "tapper", "--boosters", "off",
                                   "--runs", "4", "--report", "r.json", "--csv", "c.csv", "--plot", "p.svg",
                                   "--expect", "e.json", "--tolerance", "0.05", "--no-progress"},
                                  o, error))
        << error;
    EXPECT_EQ(o.levels, 2);
    EXPECT_DOUBLE_EQ(o.maxHours, 1.5);
    EXPECT_EQ(o.strategy, SimStrategyKind::Tapper);
    EXPECT_FALSE(o.boosters);
    EXPECT_EQ(o.runs, 4);
    EXPECT_EQ(o.reportPath, "r.json");
    EXPECT_EQ(o.csvPath, "c.csv");
    EXPECT_EQ(o.plotPath, "p.svg");
    EXPECT_EQ(o.expectPath, "e.json");
    EXPECT_DOUBLE_EQ(o.tolerance, 0.05);
    EXPECT_FALSE(o.progress);
}

TEST(SimOptions, RefusesBadValuesNamingTheOption) {
    // Each case pairs the arguments with the text the error must contain. "2x" starts with a
    // number and "nan" is one to strtod, yet both must be refused; an option at the end of the
    // list without its value is an error too.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--levels", "0"}, "--levels"},       {{"--levels", "2x"}, "--levels"},
        {{"--levels"}, "--levels"},            {{"--max-hours", "-1"}, "--max-hours"},
        {{"--max-hours", "nan"}, "--max-hours"}, {{"--strategy", "lazy"}, "--strategy"},
        {{"--boosters", "yes"}, "--boosters"}, {{"--runs", "0"}, "--runs"},
        {{"--report"}, "--report"},            {{"--tolerance", "1,5"}, "--tolerance"},
        {{"--fly"}, "--fly"},
    };
    for (const auto& [arguments, named] : cases) {
        // Fresh for each case, so a message left by an earlier one cannot satisfy the check.
        SimOptions o;
        std::string error;
        EXPECT_FALSE(SimOptions::Parse(arguments, o, error)) << arguments.front();
        EXPECT_NE(error.find(named), std::string::npos) << error;
    }
}
