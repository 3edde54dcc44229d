/*
 * Runs the duration and target parsers over tables of accepted and refused texts, comparing the
 * seconds they read and the map from level to seconds.
 */
#include <gtest/gtest.h>

#include "app/core/tune/TuneOptions.h"

TEST(TuneOptions, ReadsTargetsAndDurations) {
    const std::pair<const char*, double> durations[] = {{"90", 90},      {"90s", 90},     {"10m", 600},
                                                        {"1.5h", 5400},  {"1h30m", 5400}, {"2m30s", 150},
                                                        {"1h0m5s", 3605}};
    for (const auto& [text, seconds] : durations) {
        double read = 0;
        EXPECT_TRUE(TuneOptions::ParseDuration(text, read)) << text;
        EXPECT_DOUBLE_EQ(read, seconds) << text;
    }
    // Refused here, among others: units out of order (30m1h), a unit used twice (1m1m), digits
    // left over after a unit (5s3) and a duration of zero.
    for (const char* bad : {"", "m", "10x", "30m1h", "1m1m", "5s3", "-1m", "0", "1,5m", "10 m"}) {
        double read = 0;
        EXPECT_FALSE(TuneOptions::ParseDuration(bad, read)) << bad;
    }

    std::map<int, double> targets;
    ASSERT_TRUE(TuneOptions::ParseTargets("1=10m,3=30m,2=20m", targets));
    EXPECT_EQ(targets, (std::map<int, double>{{1, 600}, {2, 1200}, {3, 1800}}));
    for (const char* bad : {"", "1", "=10m", "0=10m", "1=10m,1=20m", "1=10m,", "a=10m", "1=10m;2=20m"})
        EXPECT_FALSE(TuneOptions::ParseTargets(bad, targets)) << bad;
}
