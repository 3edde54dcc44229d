// The search on a stand-in for the game: each level's time grows with its target price and shrinks
// with cheaper upgrades, and a level waits long when its upgrades are dear next to its target. The
// levels are played one after the other within the search's play-time cap, as the game plays them.
#include <gtest/gtest.h>

#include <cmath>

#include "app/core/tune/TuneSearch.h"
#include "game/core/Split.h"

namespace {
const TuneSpace::Values kStart = {{"phase_prices", "2000000*50000000*2000000"},
                                  {"ring_coefficients", "20*10*1500"}};

// The built-in economy's own pacing at the start: 15 minutes, 2 hours, 1 hour.
const double kStartSeconds[] = {0, 900, 7200, 3600};

struct Model {
    double floorSeconds = 0; // no level is won faster, whatever its price
    std::map<int, TuneLevelResult> Play(const TuneSpace& space, const std::vector<double>& point,
                                        double cap) const {
        std::map<int, TuneLevelResult> levels;
        double clock = 0;
        for (std::size_t i = 0; i < space.parameters().size(); ++i) {
            const auto& p = space.parameters()[i];
            if (p.key != "phase_prices") continue;
            const int level = p.levels.front();
            double ring = 0; // log factor of the level's upgrade prices
            for (std::size_t j = 0; j < space.parameters().size(); ++j)
                if (space.parameters()[j].key == "ring_coefficients" &&
                    space.parameters()[j].levels == p.levels)
                    ring = point[j];
            const double price = std::log(std::stod(Split(kStart.at("phase_prices"), '*')[level - 1]));
            const double time =
                floorSeconds + kStartSeconds[level] * std::exp(0.6 * (point[i] - price) + 0.3 * ring);
            TuneLevelResult r;
            r.longestWait = 30 * std::exp(0.8 * ring) + time * 0.05;
            if (clock + time > cap) {
                // Cut off: the income at the cap underrates what later purchases would add.
                r.projected = 1.3 * time;
                r.endTime = cap;
                levels[level] = r;
                break;
            }
            clock += time + 5; // the win screen
            r.won = true;
            r.timeToWin = time;
            r.endTime = clock;
            levels[level] = r;
        }
        return levels;
    }
};

TuneSpace Space(const std::vector<int>& levels = {1, 2, 3}) {
    TuneSpace space;
    std::string error;
    EXPECT_TRUE(TuneSpace::Make({"phase_prices", "ring_coefficients"}, kStart, levels, 3, space, error))
        << error;
    return space;
}

TuneSettings Settings() {
    TuneSettings s;
    s.targets = {{1, 600}, {2, 1200}, {3, 1800}};
    s.maxWait = 120;
    s.tolerance = 0.05;
    s.population = 8;
    s.budget = 400;
    s.seed = 7;
    return s;
}

TuneSearch Search(const TuneSpace& space, const TuneSettings& settings, const Model& model) {
    TuneSearch search(space, settings);
    for (auto round = search.NextRound(); !round.empty(); round = search.NextRound()) {
        std::vector<std::map<int, TuneLevelResult>> results;
        for (const auto& point : round)
            results.push_back(model.Play(space, point, search.PlayCap()));
        search.Hear(results);
    }
    return search;
}
} // namespace

TEST(TuneSearch, BringsEveryLevelOntoItsTargetWithShortWaits) {
    const TuneSpace space = Space();
    const TuneSearch search = Search(space, Settings(), Model{});
    ASSERT_EQ(search.stop(), TuneSearch::Stop::OnTarget) << search.evaluations() << " evaluations";
    for (int level : {1, 2, 3}) {
        EXPECT_TRUE(search.OnTarget(search.best(), level)) << level;
        EXPECT_LE(search.best().levels.at(level).longestWait, 120);
    }
    // The start is far off (level 1 takes hours): it must come down by a lot, not by luck.
    EXPECT_FALSE(search.OnTarget(search.first(), 1));
    EXPECT_LT(search.evaluations(), 200);
    EXPECT_LE(search.best().error, search.first().error);
}

// Short targets, one to three levels: the start's level 2 takes hours, far past what the targets'
// room allows, and must still be measured and brought down.
TEST(TuneSearch, ReachesTargetSetsFarFromTheStartsPacing) {
    const std::map<int, double> sets[] = {
        {{1, 600}},
        {{1, 600}, {2, 1200}},
        {{1, 240}, {2, 360}},
        {{1, 300}, {2, 600}, {3, 900}},
        {{1, 600}, {2, 1200}, {3, 1800}},
    };
    for (const auto& targets : sets) {
        std::vector<int> levels;
        for (const auto& [level, seconds] : targets)
            levels.push_back(level);
        const TuneSpace space = Space(levels);
        TuneSettings settings = Settings();
        settings.targets = targets;
        const TuneSearch search = Search(space, settings, Model{});
        const std::string name = std::to_string(targets.size()) + " levels from " +
                                 std::to_string(static_cast<int>(targets.begin()->second)) + " s";
        EXPECT_EQ(search.stop(), TuneSearch::Stop::OnTarget) << name << ", " << search.evaluations();
        for (const auto& [level, seconds] : targets) {
            EXPECT_TRUE(search.OnTarget(search.best(), level)) << name << " level " << level;
            // The start is measured in full, not cut off by a cap made for the targets.
            EXPECT_TRUE(search.first().levels.at(level).won) << name << " level " << level;
            EXPECT_DOUBLE_EQ(search.first().levels.at(level).timeToWin, kStartSeconds[level]) << name;
        }
    }
}

// A level cut off by the cap scores by how far it got: nearer its target is better, and any level
// won beats it; a level never reached scores worst.
TEST(TuneSearch, ALevelNotWonScoresByItsPace) {
    const TuneSpace space = Space({1});
    TuneSettings settings = Settings();
    settings.targets = {{1, 600}};
    const TuneSearch search(space, settings);
    auto error = [&](bool won, double time, double projected) {
        TuneLevelResult r;
        r.won = won;
        r.timeToWin = won ? time : 0;
        r.projected = projected;
        return search.LevelError(1, r);
    };
    EXPECT_LT(error(false, 0, 1200), error(false, 0, 3600));
    EXPECT_LT(error(false, 0, 3600), error(false, 0, 0));
    EXPECT_LT(error(true, 1200, 1200), error(false, 0, 1200));
    EXPECT_LT(error(false, 0, 1e9), error(false, 0, 0));
}

TEST(TuneSearch, TheSameSeedGivesTheSameSearch) {
    const TuneSpace space = Space();
    const TuneSearch a = Search(space, Settings(), Model{});
    const TuneSearch b = Search(space, Settings(), Model{});
    ASSERT_EQ(a.all().size(), b.all().size());
    for (std::size_t i = 0; i < a.all().size(); ++i)
        EXPECT_EQ(a.all()[i].point, b.all()[i].point) << i;
    TuneSettings other = Settings();
    other.seed = 8;
    EXPECT_NE(Search(space, other, Model{}).all()[1].point, a.all()[1].point);
}

TEST(TuneSearch, StopsWhenALevelIsOutOfReachOrTheBudgetIsSpent) {
    TuneSettings settings = Settings();
    settings.targets = {{1, 1.0}}; // one second: slower than the game's floor at any price
    const TuneSpace one = Space({1});
    const TuneSearch unreachable = Search(one, settings, Model{30.0});
    EXPECT_EQ(unreachable.stop(), TuneSearch::Stop::OutOfReach);
    EXPECT_TRUE(unreachable.OutOfReach(1));
    EXPECT_LT(unreachable.evaluations(), settings.budget);

    const TuneSpace space = Space();
    settings = Settings();
    settings.budget = 5;
    const TuneSearch spent = Search(space, settings, Model{});
    EXPECT_EQ(spent.stop(), TuneSearch::Stop::Budget);
    EXPECT_EQ(spent.evaluations(), 5);
}
