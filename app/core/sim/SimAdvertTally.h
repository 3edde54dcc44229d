#pragma once
// What the adverts and the away pay did over a set of runs, as a designer reads them next to the
// pacing: adverts offered and watched, their watch time and rate per hour of play, free upgrades
// and the shortest gap between two, and each return's away pay against the level's target.
#include <vector>

#include "app/core/sim/SimReport.h"

struct SimAdvertTally {
    int offers = 0;
    int adverts = 0;
    int freeUpgrades = 0;
    double watchSeconds = 0;
    double playSeconds = 0;        // game time on the levels played, breaks not in it
    double shortestFreeGap = -1;   // seconds between two free upgrades of a run; -1 below two
    std::vector<double> awayShare; // per return: the away pay (not doubled) / the level's target

    static SimAdvertTally Of(const std::vector<SimRunResult>& runs);
    bool any() const { return offers > 0 || !awayShare.empty(); }
    double advertsPerHour() const { return playSeconds > 0 ? adverts * 3600.0 / playSeconds : 0.0; }
};
