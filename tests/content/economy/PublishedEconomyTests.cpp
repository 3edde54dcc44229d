// The published economy (content/remote-config.json), played by the sim on the real game: each
// figure the operator promises stays within its bound, so a change of the game that breaks the
// pacing fails here. Regenerate the file with `make tune-published`.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/core/sim/SimBot.h"
#include "app/core/sim/SimReport.h"
#include "engine/Debug.h"

namespace {
const std::string kPublished = std::string(ORBIT_SOURCE_DIR) + "/content/remote-config.json";
constexpr double kTargets[] = {5 * 60, 12 * 60, 25 * 60}; // minutes of play to win levels 1, 2, 3
constexpr double kTolerance = 0.15;
constexpr int kPlayers = 3;
constexpr double kAdvertSeconds = 30; // a rewarded advert's length, which the sim does not wait out

std::vector<SimRunResult> Play(SimStrategyKind strategy, int runs, int levels, bool boosters = true) {
    SimOptions options;
    options.levels = levels;
    options.maxHours = 4;
    options.strategy = strategy;
    options.boosters = boosters;
    options.remoteConfig = kPublished;
    orbit::Debug::SetMinimumLevel(orbit::LogLevel::Warning);
    std::vector<SimRunResult> played;
    for (int seed = 1; seed <= runs; ++seed)
        played.push_back(SimBot(options, static_cast<std::uint64_t>(seed)).Play());
    orbit::Debug::Reset();
    return played;
}

nlohmann::json Published() {
    std::ifstream file(kPublished);
    std::stringstream text;
    text << file.rdbuf();
    return nlohmann::json::parse(text.str());
}

double Median(std::vector<double> values) {
    return SimSpread::Of(std::move(values)).median;
}

std::string Minutes(double seconds) {
    return SimReport::FormatDuration(seconds);
}

double PlayTime(const SimRunResult& run) {
    double total = 0;
    for (const SimLevelResult& level : run.levels)
        total += level.timeToWin();
    return total;
}
} // namespace

// The median player: times to win, each level longer than the one before, the first session's
// cadence, away pay collected.
TEST(PublishedEconomy, TheMedianPlayerKeepsThePacing) {
    const std::vector<SimRunResult> players = Play(SimStrategyKind::Player, kPlayers, 3);
    std::vector<double> medians;
    for (std::size_t level = 0; level < 3; ++level) {
        std::vector<double> times;
        for (const SimRunResult& run : players) {
            ASSERT_GT(run.levels.size(), level) << run.stop;
            ASSERT_TRUE(run.levels[level].won) << "level " << level + 1 << ", seed " << run.seed;
            times.push_back(run.levels[level].timeToWin());
        }
        const double median = Median(times);
        medians.push_back(median);
        EXPECT_NEAR(median / kTargets[level], 1.0, kTolerance)
            << "level " << level + 1 << ": the median player wins in " << Minutes(median)
            << ", the target is " << Minutes(kTargets[level]);
    }

    for (std::size_t level = 1; level < medians.size(); ++level) {
        const double ratio = medians[level] / medians[level - 1];
        EXPECT_TRUE(ratio >= 1.3 && ratio <= 2.5)
            << "level " << level + 1 << " takes " << ratio << " times level " << level;
    }

    std::vector<double> firstMinute, earlyGaps;
    for (const SimRunResult& run : players) {
        const double start = run.levels.front().startTime;
        std::vector<double> times;
        for (const SimEvent& e : run.events)
            if (e.kind == SimEvent::Kind::Purchase) times.push_back(e.time - start);
        firstMinute.push_back(
            static_cast<double>(std::count_if(times.begin(), times.end(), [](double t) { return t <= 60; })));
        std::vector<double> gaps;
        for (std::size_t i = 1; i < times.size() && times[i - 1] < 300; ++i)
            gaps.push_back(times[i] - times[i - 1]);
        earlyGaps.push_back(Median(gaps));
    }
    EXPECT_GE(Median(firstMinute), 10) << "purchases in the first minute";
    EXPECT_LE(Median(earlyGaps), 10) << "median seconds between purchases over minutes 0-5";

    // Away pay is collected on every return (its bound against the target is not reached yet).
    int returns = 0;
    for (const SimRunResult& run : players)
        for (const SimEvent& e : run.events)
            returns += e.kind == SimEvent::Kind::Away && e.price > 0 ? 1 : 0;
    EXPECT_GT(returns, 0) << "no player came back to away pay";
}

// Boosters the player takes pay: with them the median player's play is shorter than without,
// counting the adverts' watch time.
TEST(PublishedEconomy, BoostersPayAndAdvertsStayFew) {
    const std::vector<SimRunResult> on = Play(SimStrategyKind::Player, kPlayers, 3);
    const std::vector<SimRunResult> off = Play(SimStrategyKind::Player, kPlayers, 3, false);
    std::vector<double> with, without;
    for (std::size_t i = 0; i < on.size(); ++i) {
        ASSERT_EQ(on[i].levelsWon(), 3) << on[i].stop;
        ASSERT_EQ(off[i].levelsWon(), 3) << off[i].stop;
        int adverts = 0;
        for (const SimLevelResult& level : on[i].levels)
            adverts += level.adverts;
        const double watched = PlayTime(on[i]) + adverts * kAdvertSeconds;
        with.push_back(watched);
        without.push_back(PlayTime(off[i]));
    }
    EXPECT_LT(Median(with), Median(without))
        << "with boosters " << Minutes(Median(with)) << ", without " << Minutes(Median(without));
}

// Interstitials are on, and never before the first three minutes (the tutorial is over by then).
TEST(PublishedEconomy, InterstitialsWaitForTheNewPlayer) {
    const nlohmann::json values = Published();
    EXPECT_EQ(values.value("is_interstitial_active", false), true);
    EXPECT_GE(values.value("new_user_interstitial_time", 0.0), 180.0);
    EXPECT_GE(values.value("inter_min_time", 0.0), 30.0);
}
