#pragma once
// The options of `orbitmerge tune`. The common options (--seed, --remote-config, --ads) are taken by
// CommandLine; AddTo() declares the tuner's own.
#include <map>
#include <string>
#include <vector>

#include "app/core/sim/SimOptions.h"

namespace CLI {
class App;
}

struct TuneOptions {
    std::map<int, double> targets; // --targets 1=10m,2=20m: level number -> wanted time to win, seconds
    SimStrategyKind strategy = SimStrategyKind::Greedy; // --strategy NAME
    std::vector<SimStrategyKind> also; // --also NAME,...: bots each candidate must suit as well
    int seeds = 1;                     // --seeds K: each candidate plays seeds N .. N+K-1
    int jobs = 0;                      // --jobs J: games at a time; 0: the number of cores
    bool isolate = false;              // --isolate: each game in a worker process
    std::vector<std::string> keys;     // --keys: the remote keys searched (default: DefaultKeys())
    std::string startPath;             // --start FILE.json: values to start from (else the defaults)
    int budget = 400;                  // --budget N: most candidates evaluated
    int population = 12;     // --population P: candidates per round (results depend on it, not on J)
    double maxWait = 120;    // --max-wait: longest stretch without a purchase, seconds
    double tolerance = 0.10; // --tolerance X: allowed relative miss of a time to win
    double maxFactor = 0;    // --max-factor F: no value moves further than F from its start; 0: 1000
    bool rising = false;     // --rising-targets: each level's target price at least the one before
    std::string outPath;     // --out FILE.json (required)
    std::string reportPath;  // --report FILE.html
    bool progress = true;    // --no-progress
    // Filled in from the common options and the program.
    std::uint64_t seed = 1;
    std::string adsMode;
    std::string workerProgram;

    static void AddTo(CLI::App& tune, TuneOptions& out);
    static const std::vector<std::string>& DefaultKeys();
    // "1=10m,2=20m,3=1h30m": levels from 1, times as 90s, 10m, 1.5h or 1h30m (a bare number is
    // refused: 5 could mean seconds or minutes). False with what is wrong in `problem`.
    static bool ParseTargets(const std::string& text, std::map<int, double>& out, std::string& problem);
    static bool ParseDuration(const std::string& text, double& seconds);
    static constexpr const char* kDurationForms = "90s, 10m, 1.5h or 1h30m";
};
