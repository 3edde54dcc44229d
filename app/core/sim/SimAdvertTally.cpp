/*
 * Sums the advert counts and times from the level results, then walks each run's events for what
 * needs single moments: the gaps between free upgrades and the pay of each return.
 */
#include "app/core/sim/SimAdvertTally.h"

#include <algorithm>
#include <string_view>

#include "app/core/sim/SimBot.h"

SimAdvertTally SimAdvertTally::Of(const std::vector<SimRunResult>& runs) {
    SimAdvertTally t;
    for (const SimRunResult& run : runs) {
        for (const SimLevelResult& level : run.levels) {
            t.offers += level.offers;
            t.adverts += level.adverts;
            t.freeUpgrades += level.freeUpgrades;
            t.watchSeconds += level.watchSeconds;
            t.playSeconds += level.timeToWin();
        }
        // Starts anew for each run, since times of different runs cannot be compared.
        double lastFree = -1;
        for (const SimEvent& e : run.events) {
            if (e.kind == SimEvent::Kind::Advert && std::string_view(e.name).substr(0, 4) == "Free") {
                if (lastFree >= 0 && (t.shortestFreeGap < 0 || e.time - lastFree < t.shortestFreeGap))
                    t.shortestFreeGap = e.time - lastFree;
                lastFree = e.time;
            }
            if (e.kind != SimEvent::Kind::Away) continue;
            const auto level =
                std::find_if(run.levels.begin(), run.levels.end(),
                             [&](const SimLevelResult& l) { return l.levelNumber == e.levelNumber; });
            // Without a positive target there is no share to take, so the return is left out.
            if (level == run.levels.end() || level->targetPrice <= 0) continue;
            // SimBot records a doubled pay at its full sum, so 2000 counts as 1000 here; against a
            // target of 5000 that is 0.2.
            const double pay = static_cast<double>(e.price) / (e.name == SimBot::kAwayDouble ? 2.0 : 1.0);
            t.awayShare.push_back(pay / static_cast<double>(level->targetPrice));
        }
    }
    return t;
}
