// The player model: a seed is one person, the same on every run and standard library; a
// population spreads over the ranges its header promises.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/core/sim/PlayerModel.h"

TEST(PlayerModel, ASeedIsOnePersonAndSeedsMakeAPopulation) {
    PlayerModel a(7), b(7);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(a.Reaction(), b.Reaction());
        EXPECT_EQ(a.SessionLength(), b.SessionLength());
        EXPECT_EQ(a.BreakLength(), b.BreakLength());
        EXPECT_EQ(a.TakesBooster(), b.TakesBooster());
    }

    std::vector<double> reactions, sessions, breaks, chances;
    for (std::uint64_t seed = 1; seed <= 500; ++seed) {
        PlayerModel p(seed);
        const PlayerModel::Traits& t = p.traits();
        reactions.push_back(t.reactionSeconds);
        chances.push_back(t.boosterChance);
        const double first = p.SessionLength();
        sessions.push_back(p.SessionLength());
        breaks.push_back(p.BreakLength());
        EXPECT_GE(first, 60.0);
        EXPECT_GE(p.Reaction(), 0.3);
        EXPECT_LE(p.Reaction(), 6.0);
        EXPECT_TRUE(t.reactionSeconds >= 0.6 && t.reactionSeconds <= 2.5) << seed;
        EXPECT_TRUE(t.sessionSeconds >= 120 && t.sessionSeconds <= 480) << seed;
        EXPECT_TRUE(t.breakSeconds >= 3600 && t.breakSeconds <= 14400) << seed;
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    // Sessions of a few minutes, breaks of hours, a spread of players rather than one bot.
    EXPECT_NEAR(median(reactions), 1.2, 0.2);
    EXPECT_NEAR(median(sessions), 240, 40);
    EXPECT_NEAR(median(breaks), 7200, 1200);
    EXPECT_LT(*std::min_element(chances.begin(), chances.end()), 0.4);
    EXPECT_GT(*std::max_element(chances.begin(), chances.end()), 0.8);
}
