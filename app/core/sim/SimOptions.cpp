/*
 * Declares the sim's own options and maps the strategy kinds to their names and back. AddTo() only
 * registers them: the values arrive when the command line is parsed, through references into
 * `out`, so `out` has to stay alive and in place until then.
 */
#include "app/core/sim/SimOptions.h"

#include <CLI/CLI.hpp>

#include "app/core/CliValues.h"

// The name serves both as the word for --strategy and as what SimReport stores; the report tests
// for "player" to choose its extra keys, so a renamed strategy changes more than the command line.
// The return after the switch serves only a value outside the enum.
const char* SimOptions::StrategyName(SimStrategyKind kind) {
    switch (kind) {
    case SimStrategyKind::Greedy:
        return "greedy";
    case SimStrategyKind::Cheapest:
        return "cheapest";
    case SimStrategyKind::Saver:
        return "saver";
    case SimStrategyKind::Tapper:
        return "tapper";
    case SimStrategyKind::Player:
        return "player";
    }
    return "greedy";
}

// Goes through StrategyName() for each kind, so the two directions cannot drift apart, but a new
// kind has to be added to this list to be accepted. The match is exact, case included, and `out`
// keeps its value when the name is unknown.
bool SimOptions::StrategyFromName(const std::string& name, SimStrategyKind& out) {
    for (SimStrategyKind kind : {SimStrategyKind::Greedy, SimStrategyKind::Cheapest, SimStrategyKind::Saver,
                                 SimStrategyKind::Tapper, SimStrategyKind::Player}) {
        if (name == StrategyName(kind)) {
            out = kind;
            return true;
        }
    }
    return false;
}

void SimOptions::AddTo(CLI::App& sim, SimOptions& out) {
    CliValues::Whole(
        sim, "--levels", 1, 1000, [&out](long long n) { out.levels = static_cast<int>(n); },
        "a whole number of levels from 1 to 1000", "play until N levels are won (default 3)")
        ->type_name("N");
    CliValues::Number(sim, "--max-hours", 0.001, 10000.0, out.maxHours,
                      "a number of hours above 0, such as 2.5",
                      "stop after H hours of game time (default 10)")
        ->type_name("H");
    CliValues::Custom(
        sim, "--strategy", [&out](const std::string& name) { return StrategyFromName(name, out.strategy); },
        "one of greedy, cheapest, saver, tapper, player",
        "greedy (best income gain per price), cheapest, saver (income and merges only), tapper (greedy plus "
        "4 speed-up taps a second), player (a person: reaction times, tap bursts, sessions and breaks)")
        ->type_name("NAME");
    // One option sets three fields: --players 500 gives players = 500, runs = 500 and the player
    // strategy. It therefore shares `runs` with --runs and `strategy` with --strategy. Its limit
    // of 10000 is higher than the 1000 of --runs.
    CliValues::Whole(
        sim, "--players", 1, 10000,
        [&out](long long n) {
            out.players = static_cast<int>(n);
            out.runs = static_cast<int>(n);
            out.strategy = SimStrategyKind::Player;
        },
        "a whole number of players from 1 to 10000",
        "N players of the player strategy (seeds N .. N+K-1); figures as median [10th-90th percentile]")
        ->type_name("N");
    CliValues::Choice(
        sim, "--boosters", {"on", "off"}, [&out](const std::string& value) { out.boosters = value == "on"; },
        "watch every offered advert, or never (default on)")
        ->type_name("on|off");
    CliValues::Whole(
        sim, "--runs", 1, 1000, [&out](long long n) { out.runs = static_cast<int>(n); },
        "a whole number of runs from 1 to 1000",
        "K runs with the seeds N .. N+K-1, and the spread of the figures")
        ->type_name("K");
    // The range starts at 1, so 0 cannot be asked for and keeps its meaning in SimOptions: use the
    // cores.
    CliValues::Whole(
        sim, "--jobs", 1, 1024, [&out](long long n) { out.jobs = static_cast<int>(n); },
        "a whole number of games at a time from 1 to 1024",
        "play J runs at a time, each on a thread of its own (default: the number of cores)")
        ->type_name("J");
    // Sets only the wish for worker processes; the program they run comes from `workerProgram`,
    // which no option here fills.
    sim.add_flag("--isolate", out.isolate,
                 "play each run in a worker process of its own, started without a shell: a crash ends "
                 "only that run");
    CliValues::Text(sim, "--report", out.reportPath, "a file", "the figures as JSON")->type_name("FILE.json");
    CliValues::Text(sim, "--csv", out.csvPath, "a file",
                    "time series: game time, money, income per minute, level, purchases")
        ->type_name("FILE.csv");
    CliValues::Text(sim, "--plot", out.plotPath, "a file",
                    "money and income over game time, purchases and wins marked")
        ->type_name("FILE.svg");
    CliValues::Text(
        sim, "--html", out.htmlPath, "a file",
        "one self-contained page: the pacing per level, money and income over time (the first run)")
        ->type_name("FILE.html");
    CliValues::Text(
        sim, "--expect", out.expectPath, "a file",
        "pacing check: fail when a time to win moved by more than the tolerance from this stored report")
        ->type_name("FILE.json");
    CliValues::Text(
        sim, "--events", out.eventsPath, "a file",
        "every run's analytics events (with its install id, sessions and variant) into an event store, "
        "as the collector keeps them (orbitmerge report reads it)")
        ->type_name("FILE");
    // A fraction, not a percentage: with 0.1, a time to win of 630 s against a stored 600 s is a
    // change of 0.05 and passes, while 690 s is 0.15 and fails.
    CliValues::Number(sim, "--tolerance", 0.0, 10.0, out.tolerance, "a fraction such as 0.1 (for 10 %)",
                      "allowed relative change for --expect (default 0.1)")
        ->type_name("X");
    // Needs a callback because the flag turns a field off: `progress` starts as true and the
    // flag's presence makes it false.
    sim.add_flag_function(
        "--no-progress", [&out](std::int64_t) { out.progress = false; }, "no progress line on a terminal");
    // Hidden: what a worker process of --jobs runs.
    sim.add_flag("--worker", out.worker, "")->group("");
    sim.footer(
        "The sim plays on an in-memory save: it never reads or writes the player's data directory.\n"
        "Exit code: 0; 1 when the pacing check failed or a run could not read the game; 2 on a bad command "
        "line or when an output or the expected report cannot be written or read.");
}
