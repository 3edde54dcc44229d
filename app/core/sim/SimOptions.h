#pragma once
// The options of `orbitmerge sim`. The common options (--seed, --remote-config, --ads) are taken
// by CommandLine and copied in; AddTo() declares the sim's own.
#include <cstdint>
#include <string>
#include <vector>

#include "app/core/GameSession.h"

namespace CLI {
class App;
}

enum class SimStrategyKind { Greedy, Cheapest, Saver, Tapper, Player };

struct SimOptions {
    int levels = 3;         // --levels N: play until N levels are won
    double maxHours = 10.0; // --max-hours H: cap on game time, all levels together
    SimStrategyKind strategy = SimStrategyKind::Greedy; // --strategy NAME
    bool boosters = true;      // --boosters on|off: watch every offered advert, or never
    std::uint64_t seed = 1;    // --seed N: seed of the first run
    std::string remoteConfig;  // --remote-config FILE; empty: built-in defaults
    std::string adsMode;       // --ads MODE; empty: adverts finish
    WindowSize window;         // --window WxH: the surface laid out for
    std::string reportPath;    // --report FILE.json
    std::string csvPath;       // --csv FILE.csv
    std::string plotPath;      // --plot FILE.svg
    std::string htmlPath;      // --html FILE.html: one page of the figures and the plot
    std::string expectPath;    // --expect FILE.json: pacing check against a stored report
    std::string eventsPath;    // --events FILE: every run's analytics events into an event store
    double tolerance = 0.10;   // --tolerance X: allowed relative change of a time to win
    int runs = 1;              // --runs K: K seeds, seed .. seed + K - 1
    int players = 0;           // --players N: N runs of the player strategy, figures as percentiles
    int jobs = 0;              // --jobs J: runs at a time, on threads; 0: the cores
    bool isolate = false;      // --isolate: each run in a worker process of its own instead
    bool worker = false;       // hidden --worker: play one run, print it in full as JSON
    std::string workerProgram; // the program the workers run (--isolate); empty: threads only
    bool progress = true;      // the stderr progress line (shown only on a terminal)

    // Declares the sim's own options on `sim`, read into `out`.
    static void AddTo(CLI::App& sim, SimOptions& out);
    static const char* StrategyName(SimStrategyKind kind);
    static bool StrategyFromName(const std::string& name, SimStrategyKind& out);
};
