// The bot on the real game: the tuning band of level 1 and the pacing check against the stored
// report. One fixed run (greedy, seed 1, the three levels of the default order, default remote
// values) serves every case.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/core/live/EventStore.h"
#include "app/core/sim/SimBot.h"
#include "app/core/sim/SimReport.h"
#include "engine/Debug.h"

namespace {
const std::string kExpected =
    std::string(ORBIT_SOURCE_DIR) + "/tests/app/core/sim/expected/greedy-seed1.json";

SimOptions FixedRun() {
    SimOptions options;
    options.levels = 3;
    options.maxHours = 6;
    options.strategy = SimStrategyKind::Greedy;
    options.boosters = true;
    options.seed = 1;
    return options;
}

SimRunResult PlayFixedRun() {
    orbit::Debug::SetMinimumLevel(orbit::LogLevel::Warning);
    SimBot bot(FixedRun(), 1);
    SimRunResult run = bot.Play();
    orbit::Debug::Reset();
    return run;
}
} // namespace

// One test, since the run is long under the sanitizers. It checks, in this order:
// - the economy's tuning target: a greedy player wins the first level in 8 to 20 minutes;
// - every level of the default order can be won;
// - CI's pacing check: a time to win that moves by more than 10 % from the stored report fails
//   and names the figure. After a deliberate change of the economy, store the new report with
//     orbitmerge sim --levels 3 --max-hours 6 --seed 1 --report tests/app/core/sim/expected/greedy-seed1.json
TEST(SimBot, GreedyRunKeepsTheTunedPacing) {
    const SimRunResult run = PlayFixedRun();
    ASSERT_FALSE(run.levels.empty()) << run.stop;

    const SimLevelResult& first = run.levels.front();
    ASSERT_TRUE(first.won) << "level 1 not won, stopped: " << run.stop;
    EXPECT_EQ(first.levelNumber, 1);
    EXPECT_GE(first.timeToWin(), 8 * 60.0)
        << "level 1 won too fast: " << SimReport::FormatDuration(first.timeToWin());
    EXPECT_LE(first.timeToWin(), 20 * 60.0)
        << "level 1 won too slowly: " << SimReport::FormatDuration(first.timeToWin());
    // Played, not granted: more than the tutorial's purchases.
    EXPECT_GT(first.purchases[static_cast<int>(SimPurchase::AddBall)], 2);

    ASSERT_EQ(run.levels.size(), 3u) << run.stop;
    for (std::size_t i = 0; i < run.levels.size(); ++i) {
        EXPECT_TRUE(run.levels[i].won) << "level " << i + 1 << " not won, stopped: " << run.stop;
        EXPECT_EQ(run.levels[i].levelId, static_cast<int>(i) + 1);
    }

    // The longest wait is the widest gap between the level's start, its purchases and its win, as the
    // events tell it.
    for (const SimLevelResult& level : run.levels) {
        double last = level.startTime, widest = 0;
        for (const SimEvent& e : run.events) {
            if (e.kind != SimEvent::Kind::Purchase || e.levelNumber != level.levelNumber) continue;
            widest = std::max(widest, e.time - last);
            last = e.time;
        }
        EXPECT_DOUBLE_EQ(level.longestWait, widest) << "level " << level.levelNumber;
        EXPECT_GE(level.longestWaitFrom, level.startTime);
        EXPECT_LE(level.longestWaitFrom + level.longestWait, level.endTime + 1e-9);
    }

    std::ifstream file(kExpected, std::ios::binary);
    ASSERT_TRUE(file) << "no stored report at " << kExpected;
    std::stringstream text;
    text << file.rdbuf();
    SimReport expected;
    std::string error;
    ASSERT_TRUE(SimReport::FromJson(text.str(), expected, error)) << error;
    ASSERT_EQ(expected.levels().size(), 3u);
    const SimReport actual(FixedRun(), {run});
    for (const std::string& failure : SimReport::Compare(expected, actual, 0.10))
        ADD_FAILURE() << failure;
}

// The player strategy on the real game, with away earnings on: a short first level, a long second
// one, so that sessions end, breaks pass on the wall clock and the away pay is collected. A seed
// is one player, played the same way twice; another seed plays differently.
TEST(SimBot, APlayerTakesBreaksAndCollectsTheAwayPay) {
    const std::string config = testing::TempDir() + "/player-remote.json";
    std::ofstream(config) << R"({"phase_prices":"20000*3000000","offline_income_active":true,)"
                             R"("offline_income_factor":0.5})";
    SimOptions options;
    options.levels = 2;
    options.maxHours = 3;
    options.strategy = SimStrategyKind::Player;
    options.remoteConfig = config;
    orbit::Debug::SetMinimumLevel(orbit::LogLevel::Warning);
    auto play = [&](std::uint64_t seed) { return SimBot(options, seed).Play(); };
    const SimRunResult run = play(1), again = play(1), other = play(2);
    orbit::Debug::Reset();

    ASSERT_EQ(run.levels.size(), 2u) << run.stop;
    ASSERT_TRUE(run.levels[1].won) << run.stop;
    int breaks = 0, collected = 0;
    for (const SimEvent& e : run.events) {
        breaks += e.kind == SimEvent::Kind::Break ? 1 : 0;
        collected += e.kind == SimEvent::Kind::Away && e.price > 0 ? 1 : 0;
    }
    EXPECT_GE(breaks, 1);
    EXPECT_EQ(collected, breaks) << "every return pays what the level earned away";
    EXPECT_GT(run.levels[1].awayIncome, 0);
    EXPECT_GE(run.levels[1].awaySeconds, 3600.0 * breaks * 0.5);

    ASSERT_EQ(again.levels.size(), run.levels.size());
    EXPECT_EQ(again.levels[1].timeToWin(), run.levels[1].timeToWin());
    EXPECT_EQ(again.levels[1].awayIncome, run.levels[1].awayIncome);
    ASSERT_FALSE(other.levels.empty());
    EXPECT_NE(other.levels.back().timeToWin(), run.levels[1].timeToWin());
}

// A simulated player whose events are kept may give up after a session: the game closes (its last
// event is the session's end) and nothing more is sent. The same player without kept events plays
// on to the cap. The first of the seeds to quit within an hour of play is taken, so a change of
// the economy moves the seed, not the test.
TEST(SimBot, APlayerWhoQuitsSendsNothingAfterTheSessionsEnd) {
    const std::string db = testing::TempDir() + "/quitting-player.db";
    SimOptions options;
    options.levels = 30;
    options.maxHours = 1;
    options.strategy = SimStrategyKind::Player;
    options.eventsPath = db;
    orbit::Debug::SetMinimumLevel(orbit::LogLevel::Warning);
    SimRunResult run;
    std::uint64_t seed = 1;
    for (; seed <= 40; ++seed) {
        std::remove(db.c_str());
        run = SimBot(options, seed).Play();
        if (run.stop == "quit") break;
    }
    ASSERT_EQ(run.stop, "quit") << "no player of seeds 1 to 40 quit within an hour of play";

    EventStore store;
    std::string problem;
    ASSERT_TRUE(store.Open(db, problem)) << problem;
    std::vector<std::string> names;
    ASSERT_TRUE(store.Each([&](const EventStore::Row& row) { names.push_back(row.event.name); }, problem));
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.back(), "session_end");
    int breaks = 0;
    for (const SimEvent& e : run.events)
        breaks += e.kind == SimEvent::Kind::Break ? 1 : 0;
    EXPECT_EQ(std::count(names.begin(), names.end(), "session_start"), breaks + 1);

    options.eventsPath.clear();
    options.maxHours = run.gameSeconds / 3600.0 + 0.05;
    EXPECT_EQ(SimBot(options, seed).Play().stop, "max-hours");
    orbit::Debug::Reset();
}

// Every booster offered often and overlapping: the coins they brought are counted once (never more
// than the level earned), every watched advert costs its watch time, and offers are counted apart
// from the adverts taken. The special ball pays little, so its balls do not win the level before
// the offers have overlapped.
TEST(SimBot, BoostersThatOverlapCountEachCoinOnceAndEveryAdvertItsWatch) {
    const std::string config = testing::TempDir() + "/boosters-remote.json";
    std::ofstream(config)
        << R"({"phase_prices":"400000","double_income_active":true,)"
           R"("double_income_offer_time":20,"double_income_freq":30,"double_income_duration":40,)"
           R"("auto_boost_active":true,"auto_boost_start_time":20,"auto_boost_button_freq":30,)"
           R"("special_ball_active":true,"special_ball_start_time":20,"special_ball_freq_time":30,)"
           R"("special_ball_income":3000})";
    SimOptions options;
    options.levels = 1;
    options.maxHours = 1;
    options.remoteConfig = config;
    orbit::Debug::SetMinimumLevel(orbit::LogLevel::Warning);
    const SimRunResult run = SimBot(options, 1).Play();
    orbit::Debug::Reset();

    ASSERT_EQ(run.levels.size(), 1u) << run.stop;
    const SimLevelResult& level = run.levels.front();
    ASSERT_TRUE(level.won) << run.stop;
    EXPECT_GE(level.adverts, 6);
    EXPECT_GT(level.boosterIncome, 0);
    EXPECT_LE(level.boosterShare(), 1.0);
    EXPECT_DOUBLE_EQ(level.watchSeconds, level.adverts * SimBot::kAdvertWatchSeconds);
    EXPECT_DOUBLE_EQ(level.timeWithAdverts(), level.timeToWin() + level.watchSeconds);
    EXPECT_GE(level.offers, level.adverts);
}
