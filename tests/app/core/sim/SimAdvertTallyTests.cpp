// The adverts and away pay under the sim's table, from a small fixture of two runs.
#include <gtest/gtest.h>

#include "app/core/sim/SimAdvertTally.h"
#include "app/core/sim/SimBot.h"

namespace {
SimEvent Event(SimEvent::Kind kind, double time, std::int64_t price = 0, const std::string& name = "") {
    SimEvent e;
    e.kind = kind;
    e.time = time;
    e.levelNumber = 1;
    e.price = price;
    e.name = name;
    return e;
}

// The level's counts are fixed whatever events are passed, so two runs sum to 12 offers and 6
// adverts although only four advert events exist. Each run lasts 1800 seconds, which makes the two
// together one hour.
SimRunResult RunWith(std::vector<SimEvent> events) {
    SimRunResult run;
    SimLevelResult level;
    level.levelNumber = 1;
    level.startTime = 0;
    level.endTime = 1800;
    level.targetPrice = 1000;
    level.offers = 6;
    level.adverts = 3;
    level.freeUpgrades = 2;
    level.watchSeconds = 90;
    run.levels.push_back(level);
    run.events = std::move(events);
    return run;
}
} // namespace

TEST(SimAdvertTally, CountsAdvertsPerHourFreeGapsWithinARunAndAwayPayUndoubled) {
    const std::vector<SimRunResult> runs = {
        RunWith({Event(SimEvent::Kind::Advert, 100, 0, "FreeMergeButton"),
                 Event(SimEvent::Kind::Advert, 150, 0, "DoubleIncomeButton"),
                 Event(SimEvent::Kind::Advert, 400, 0, "FreeIncomeButton"),
                 Event(SimEvent::Kind::Away, 500, 300, SimBot::kAwayCollect)}),
        // A run's first free upgrade is no gap to the other run's last.
        RunWith({Event(SimEvent::Kind::Advert, 390, 0, "FreeAddBallButton"),
                 Event(SimEvent::Kind::Away, 600, 800, SimBot::kAwayDouble)}),
    };
    const SimAdvertTally t = SimAdvertTally::Of(runs);
    EXPECT_EQ(t.offers, 12);
    EXPECT_EQ(t.adverts, 6);
    EXPECT_EQ(t.freeUpgrades, 4);
    EXPECT_DOUBLE_EQ(t.watchSeconds, 180);
    EXPECT_DOUBLE_EQ(t.advertsPerHour(), 6.0); // six over an hour of play
    // Only the free upgrades at 100 and 400 form a gap. The income booster at 150 is no free
    // upgrade: counting it would give 50. Mixing the runs would set 390 against 400.
    EXPECT_DOUBLE_EQ(t.shortestFreeGap, 300);
    ASSERT_EQ(t.awayShare.size(), 2u);
    // Away pay is divided by the level's target price: 300 / 1000 is 0.3, and the doubled 800 is
    // halved first, so 400 / 1000 is 0.4.
    EXPECT_DOUBLE_EQ(t.awayShare[0], 0.3);
    EXPECT_DOUBLE_EQ(t.awayShare[1], 0.4) << "the doubled half is the advert's, not the away pay's";
    EXPECT_TRUE(t.any());
    EXPECT_FALSE(SimAdvertTally::Of({}).any());
}
