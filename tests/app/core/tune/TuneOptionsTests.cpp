/*
 * Checks the parsers behind the tuner's command line: durations with units, and lists of level
 * targets built from them. Refused target lists must also explain themselves, naming the piece at
 * fault.
 */
#include <gtest/gtest.h>

#include "app/core/tune/TuneOptions.h"

TEST(TuneOptions, ReadsTargetsAndDurations) {
    const std::pair<const char*, double> durations[] = {{"90s", 90},     {"10m", 600},   {"1.5h", 5400},
                                                        {"1h30m", 5400}, {"2m30s", 150}, {"1h0m5s", 3605}};
    for (const auto& [text, seconds] : durations) {
        double read = 0;
        EXPECT_TRUE(TuneOptions::ParseDuration(text, read)) << text;
        EXPECT_DOUBLE_EQ(read, seconds) << text;
    }
    // A bare number could be seconds or minutes: refused, as are units out of order.
    for (const char* bad : {"", "90", "m", "10x", "30m1h", "1m1m", "5s3", "-1m", "0s", "1,5m", "10 m"}) {
        double read = 0;
        EXPECT_FALSE(TuneOptions::ParseDuration(bad, read)) << bad;
    }

    std::map<int, double> targets;
    std::string problem;
    ASSERT_TRUE(TuneOptions::ParseTargets("1=10m,3=30m,2=20m", targets, problem));
    // Targets may come in any order; the map sorts them by level, and the times are in seconds.
    EXPECT_EQ(targets, (std::map<int, double>{{1, 600}, {2, 1200}, {3, 1800}}));
    const std::pair<const char*, const char*> bad[] = {
        {"", "\"\" is not LEVEL=TIME"},
        {"1", "\"1\" is not LEVEL=TIME"},
        {"=10m", "is not LEVEL=TIME"},
        {"0=10m", "\"0=10m\" is not LEVEL=TIME with a level from 1 to 1000"},
        {"1=5", "\"5\" is not a time: write it as 90s, 10m, 1.5h or 1h30m"},
        {"1=10m,1=20m", "level 1 is given twice"},
        {"1=10m,", "\"\" is not LEVEL=TIME"},
        {"a=10m", "is not LEVEL=TIME"},
        {"1=10m;2=20m", "\"10m;2=20m\" is not a time"},
    };
    for (const auto& [text, why] : bad) {
        // Cleared so that a message left by the case before cannot satisfy this one.
        problem.clear();
        EXPECT_FALSE(TuneOptions::ParseTargets(text, targets, problem)) << text;
        EXPECT_NE(problem.find(why), std::string::npos) << text << ": " << problem;
    }
}
