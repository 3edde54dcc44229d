// The search on a stand-in for the game: each level's time grows with its target price and shrinks
// with cheaper upgrades, and a level waits long when its upgrades are dear next to its target.
#include <gtest/gtest.h>

#include <cmath>

#include "app/core/tune/TuneSearch.h"

namespace {
const TuneSpace::Values kStart = {{"phase_prices", "2000000*50000000*2000000"},
                                  {"ring_coefficients", "20*10*1500"}};

struct Model {
    double floorSeconds = 0; // no level is won faster, whatever its price
    std::map<int, TuneLevelResult> Play(const TuneSpace& space, const std::vector<double>& point) const {
        std::map<int, TuneLevelResult> levels;
        for (std::size_t i = 0; i < space.parameters().size(); ++i) {
            const auto& p = space.parameters()[i];
            if (p.key != "phase_prices") continue;
            const int level = p.levels.front();
            double ring = 0; // log factor of the level's upgrade prices
            for (std::size_t j = 0; j < space.parameters().size(); ++j)
                if (space.parameters()[j].key == "ring_coefficients" &&
                    space.parameters()[j].levels == p.levels)
                    ring = point[j];
            TuneLevelResult r;
            r.won = true;
            r.timeToWin = floorSeconds + 2.0 * level * std::exp(0.6 * point[i] + 0.3 * ring);
            r.longestWait = 30 * std::exp(0.8 * ring) + r.timeToWin * 0.05;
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
            results.push_back(model.Play(space, point));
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
