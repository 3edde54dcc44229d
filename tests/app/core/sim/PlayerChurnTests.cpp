/*
 * Pins how a simulated player's wish to stop grows and what it does to return rates, with fixed
 * seeds so that each run repeats. The first test checks the chance formula alone; the other two
 * drive AfterSession as a caller must, feeding it the play time so far and adding each returned
 * break to a wall clock. An empty result means the player has quit, and the loop for that seed
 * ends there.
 */
#include "app/core/sim/PlayerChurn.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(PlayerChurn, TheChanceToQuitGrowsWithTheWaitAndTheTimeAwayUpToItsCap) {
    const PlayerChurn churn(7);
    const PlayerChurn::Traits& t = churn.traits();
    struct Case {
        const char* name;
        double sinceBuy, away, factor;
    };
    const Case cases[] = {
        {"a purchase just made, straight back", 0, 0, 1},
        {"a wait as long as the player's patience", t.patienceSeconds, 0, 2},
        {"half a day away", 0, PlayerChurn::kAwayDoublingSeconds, 2},
        {"both", t.patienceSeconds, PlayerChurn::kAwayDoublingSeconds, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(churn.QuitChance(c.sinceBuy, c.away), t.quitChance * c.factor, 1e-12);
    }
    EXPECT_EQ(churn.QuitChance(1e9, 1e9), PlayerChurn::kMaxQuitChance);
}

// A population played as the sim plays it: sessions of four minutes, the last purchase a minute before
// each end, breaks of two hours between them. Return is counted as the report counts it: a session
// started on the day after the first, or a week after it.
TEST(PlayerChurn, APopulationReturnsTheNextDayAndAWeekLaterAtPlausibleRates) {
    const int players = 2000;
    int day1 = 0, day7 = 0;
    for (int seed = 1; seed <= players; ++seed) {
        PlayerChurn churn(static_cast<std::uint64_t>(seed));
        double play = 0, wall = 0;
        bool back1 = false, back7 = false;
        // Stopping at nine days leaves room for a session that starts on day 7; the session count
        // only bounds the loop.
        for (int session = 0; session < 200 && wall < 9 * PlayerChurn::kDaySeconds; ++session) {
            play += 240;
            wall += 240;
            const std::optional<double> away = churn.AfterSession(play, 60, 7200);
            if (!away) break;
            ASSERT_GE(*away, 7200);
            wall += *away;
            const int day = static_cast<int>(std::floor(wall / PlayerChurn::kDaySeconds));
            // The flags are kept per player, so several sessions on one day count once, and a
            // break that jumps over day 1 leaves back1 false.
            back1 = back1 || day == 1;
            back7 = back7 || day == 7;
        }
        day1 += back1 ? 1 : 0;
        day7 += back7 ? 1 : 0;
    }
    const double d1 = static_cast<double>(day1) / players, d7 = static_cast<double>(day7) / players;
    EXPECT_GT(d1, 0.25);
    EXPECT_LT(d1, 0.65);
    EXPECT_GT(d7, 0.03);
    EXPECT_LT(d7, d1 / 2);
}

TEST(PlayerChurn, TheDaysLastSessionSendsThePlayerAwayUntilALaterDay) {
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        PlayerChurn churn(seed);
        double play = 0, wall = 0;
        for (int session = 1; session <= churn.traits().sessionsPerDay; ++session) {
            play += 240;
            wall += 240;
            const std::optional<double> away = churn.AfterSession(play, 0, 3600);
            if (!away) break;
            wall += *away;
            if (session < churn.traits().sessionsPerDay) {
                EXPECT_EQ(*away, 3600);
                continue;
            }
            // The wall clock starts with the first session, so the long break must end near a
            // whole number of days: 0.95 days is 0.05 from 1, within the two hours (0.083)
            // allowed.
            const double days = wall / PlayerChurn::kDaySeconds;
            EXPECT_GE(days, 1 - 2.0 / 24) << "seed " << seed;
            EXPECT_LE(std::fabs(days - std::round(days)), 2.0 / 24 + 1e-9) << "seed " << seed;
        }
    }
}

} // namespace
