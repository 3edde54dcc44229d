/*
 * Runs argument lists through a CLI11 parser set up by SimOptions::AddTo and checks either the
 * values stored or the message of the refusal. Parse turns the parser's exception into a string,
 * so both tests compare plain text.
 */
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>

#include "app/core/sim/SimOptions.h"

namespace {
// The message of a refused line, empty when it parsed.
std::string Parse(const std::vector<std::string>& arguments, SimOptions& out) {
    CLI::App sim;
    SimOptions::AddTo(sim, out);
    // CLI11 takes a vector of arguments from its back, so the first argument has to stand last.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
        sim.parse(reversed);
    } catch (const CLI::ParseError& error) {
        return error.what();
    }
    return "";
}
} // namespace

TEST(SimOptions, ReadsEveryOption) {
    SimOptions o;
    ASSERT_EQ(
        Parse({"--levels", "2",      "--max-hours", "1.5",      "--strategy",  "tapper", "--boosters",
               "off",      "--runs", "4",           "--report", "r.json",      "--csv",  "c.csv",
               "--plot",   "p.svg",  "--expect",    "e.json",   "--tolerance", "0.05",   "--no-progress"},
              o),
        "");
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
    // Besides values out of range, the cases cover trailing letters (2x), a decimal comma, nan and
    // an option with its value left out. The unknown --fly only has to be named.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--levels", "0"}, "--levels needs"},
        {{"--levels", "2x"}, "--levels needs"},
        {{"--levels"}, "--levels needs"},
        {{"--max-hours", "-1"}, "--max-hours needs"},
        {{"--max-hours", "nan"}, "--max-hours needs"},
        {{"--strategy", "lazy"}, "--strategy needs"},
        {{"--boosters", "yes"}, "--boosters needs"},
        {{"--runs", "0"}, "--runs needs"},
        {{"--report"}, "--report needs"},
        {{"--tolerance", "1,5"}, "--tolerance needs"},
        {{"--fly"}, "--fly"},
    };
    for (const auto& [arguments, named] : cases) {
        SimOptions o;
        const std::string error = Parse(arguments, o);
        // A line that was wrongly accepted fails here too, since Parse then returns an empty
        // string that cannot contain the option's name.
        EXPECT_NE(error.find(named), std::string::npos) << arguments.front() << ": " << error;
    }
}
