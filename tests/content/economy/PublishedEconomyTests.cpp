// The published economy (content/remote-config.json), played by the sim on the real game: each
// figure the operator promises stays within its bound, so a change of the game that breaks the
// pacing fails here. Regenerate the file with `make tune-published`.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/core/sim/SimAdvertTally.h"
#include "app/core/sim/SimBot.h"
#include "app/core/sim/SimReport.h"
#include "engine/Debug.h"

namespace {
const std::string kPublished = std::string(ORBIT_SOURCE_DIR) + "/content/remote-config.json";
constexpr double kTargets[] = {5 * 60, 12 * 60, 25 * 60}; // minutes of play to win levels 1, 2, 3
constexpr double kTolerance = 0.15;
constexpr int kPlayers = 5; // as the README measures them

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

double PlayTime(const SimRunResult& run, bool withAdverts) {
    double total = 0;
    for (const SimLevelResult& level : run.levels)
        total += withAdverts ? level.timeWithAdverts() : level.timeToWin();
    return total;
}

// The time to win of each of the first three levels: the median over the runs.
std::vector<double> MedianTimes(const std::vector<SimRunResult>& runs) {
    std::vector<double> medians;
    for (std::size_t level = 0; level < 3; ++level) {
        std::vector<double> times;
        for (const SimRunResult& run : runs) {
            if (run.levels.size() <= level || !run.levels[level].won) {
                ADD_FAILURE() << "level " << level + 1 << " not won by seed " << run.seed << ": " << run.stop;
                return {};
            }
            times.push_back(run.levels[level].timeToWin());
        }
        medians.push_back(Median(times));
    }
    return medians;
}

void ExpectOnTarget(const std::vector<double>& medians, const char* who) {
    for (std::size_t level = 0; level < medians.size(); ++level)
        EXPECT_NEAR(medians[level] / kTargets[level], 1.0, kTolerance)
            << who << ", level " << level + 1 << ": wins in " << Minutes(medians[level]) << ", the target is "
            << Minutes(kTargets[level]);
    for (std::size_t level = 1; level < medians.size(); ++level) {
        const double ratio = medians[level] / medians[level - 1];
        EXPECT_TRUE(ratio >= 1.3 && ratio <= 2.5)
            << who << ": level " << level + 1 << " takes " << ratio << " times level " << level;
    }
}
} // namespace

// The median player and the greedy bot: times to win, each level longer than the one before; the
// player's first session has its cadence, the bot never waits long.
TEST(PublishedEconomy, ThePlayersAndTheGreedyBotKeepThePacing) {
    const std::vector<SimRunResult> players = Play(SimStrategyKind::Player, kPlayers, 3);
    ExpectOnTarget(MedianTimes(players), "the median player");
    const std::vector<SimRunResult> greedy = Play(SimStrategyKind::Greedy, 1, 3);
    ExpectOnTarget(MedianTimes(greedy), "the greedy bot");
    for (const SimLevelResult& level : greedy.front().levels)
        EXPECT_LE(level.longestWait, 120.0) << "the greedy bot waits on level " << level.levelNumber;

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
}

// Boosters pay: with them (their adverts' watch time counted) the median player plays 0.6 to 0.8
// of the time without, each advert saves at least twice its watch time, adverts stay at most 12 an
// hour and free upgrades one in 3 minutes; away pay stays at most half the level's target.
TEST(PublishedEconomy, BoostersPayAdvertsStayFewAndAwayPayStaysBelowPlay) {
    const std::vector<SimRunResult> on = Play(SimStrategyKind::Player, kPlayers, 3);
    const std::vector<SimRunResult> off = Play(SimStrategyKind::Player, kPlayers, 3, false);
    std::vector<double> ratios;
    for (std::size_t i = 0; i < on.size(); ++i) {
        ASSERT_EQ(on[i].levelsWon(), 3) << on[i].stop;
        ASSERT_EQ(off[i].levelsWon(), 3) << off[i].stop;
        ratios.push_back(PlayTime(on[i], true) / PlayTime(off[i], false));
        const SimAdvertTally own = SimAdvertTally::Of({on[i]});
        ASSERT_GT(own.adverts, 0) << "seed " << on[i].seed << " watched no advert";
        const double saved = (PlayTime(off[i], false) - PlayTime(on[i], false)) / own.adverts;
        EXPECT_GE(saved, 2 * SimBot::kAdvertWatchSeconds)
            << "seed " << on[i].seed << ": seconds saved an advert";
    }
    const double ratio = Median(ratios);
    EXPECT_TRUE(ratio >= 0.6 && ratio <= 0.8) << "time with boosters / without: " << ratio;

    const SimAdvertTally adverts = SimAdvertTally::Of(on);
    EXPECT_LE(adverts.advertsPerHour(), 12.0);
    if (adverts.freeUpgrades > 1) {
        EXPECT_GE(adverts.shortestFreeGap, 180.0);
    }
    for (const std::vector<SimRunResult>* runs : {&on, &off}) {
        const SimAdvertTally away = SimAdvertTally::Of(*runs);
        ASSERT_FALSE(away.awayShare.empty()) << "no player came back to away pay";
        EXPECT_LE(*std::max_element(away.awayShare.begin(), away.awayShare.end()), 0.5)
            << "a return paid more than half the level's target";
    }
}

// Interstitials are on, and never before the first three minutes (the tutorial is over by then).
TEST(PublishedEconomy, InterstitialsWaitForTheNewPlayer) {
    const nlohmann::json values = Published();
    EXPECT_EQ(values.value("is_interstitial_active", false), true);
    EXPECT_GE(values.value("new_user_interstitial_time", 0.0), 180.0);
    EXPECT_GE(values.value("inter_min_time", 0.0), 30.0);
}
