#pragma once
// The options of `orbitmerge sim`. The common options (--seed, --remote-config) are taken by
// CommandLine; Parse() reads what follows `sim`.
#include <cstdint>
#include <string>
#include <vector>

enum class SimStrategyKind { Greedy, Cheapest, Saver, Tapper };

struct SimOptions {
    int levels = 3;                                // --levels N: play until N levels are won
    double maxHours = 10.0;                        // --max-hours H: cap on game time, all levels together
    SimStrategyKind strategy = SimStrategyKind::Greedy; // --strategy NAME
    bool boosters = true;                          // --boosters on|off: watch every offered advert, or never
    std::uint64_t seed = 1;                        // --seed N: seed of the first run
    std::string remoteConfig;                      // --remote-config FILE; empty: built-in defaults
    std::string adsMode;                           // --ads MODE; empty: adverts finish
    std::string reportPath;                        // --report FILE.json
    std::string csvPath;                           // --csv FILE.csv
    std::string plotPath;                          // --plot FILE.svg
    std::string expectPath;                        // --expect FILE.json: pacing check against a stored report
    double tolerance = 0.10;                       // --tolerance X: allowed relative change of a time to win
    int runs = 1;                                  // --runs K: K seeds, seed .. seed + K - 1
    bool progress = true;                          // the stderr progress line (shown only on a terminal)

    // Reads the sim's own options; false with a message naming the option and what it takes.
    static bool Parse(const std::vector<std::string>& arguments, SimOptions& out, std::string& error);
    static std::string Usage();
    static const char* StrategyName(SimStrategyKind kind);
    static bool StrategyFromName(const std::string& name, SimStrategyKind& out);
};
