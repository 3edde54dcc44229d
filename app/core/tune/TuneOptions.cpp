/*
 * Turns the text of the tune command line into a TuneOptions. AddTo registers the options with
 * CLI11 and hands over callbacks that write straight into the caller's struct while the line is
 * parsed, so a failed parse can leave it partly filled. Times and level targets go through
 * ParseDuration and ParseTargets, which check the whole text first and change their result only on
 * success.
 */
#include "app/core/tune/TuneOptions.h"

#include <CLI/CLI.hpp>

#include <cctype>

#include "app/core/CliValues.h"
#include "game/core/Split.h"

// Built on the first call and shared from then on. AddTo does not apply this list: `keys` stays
// empty when --keys is absent.
const std::vector<std::string>& TuneOptions::DefaultKeys() {
    static const std::vector<std::string> kKeys = {"phase_prices", "ball_coefficients", "merge_coefficients",
                                                   "ring_coefficients", "route_coefficients"};
    return kKeys;
}

// "1h30m" adds 1 * 3600 and then 30 * 60, giving 5400. On failure `seconds` keeps its old value.
bool TuneOptions::ParseDuration(const std::string& text, double& seconds) {
    // Numbers each followed by h, m or s, largest first ("1h30m").
    double total = 0;
    std::size_t at = 0;
    int lastUnit = 4; // h = 3, m = 2, s = 1
    while (at < text.size()) {
        std::size_t end = at;
        // isdigit is undefined for a negative char, hence the cast. A sign or a space ends the
        // number and is then refused as a unit.
        while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.'))
            ++end;
        double number = 0;
        if (!CliValues::ParseNumber(text.substr(at, end - at), 0.0, 1e7, number)) return false;
        // A number at the very end of the text gets '\0', which has no rank, so a bare 5 is
        // refused.
        const char unit = end < text.size() ? text[end] : '\0';
        const int rank = unit == 'h' ? 3 : unit == 'm' ? 2 : unit == 's' ? 1 : -1;
        // Ranks must strictly fall, starting below 4: "30m1h" and "1h1h" are refused, while
        // "1h30s" may skip the minutes.
        if (rank < 0 || rank >= lastUnit) return false;
        total += number * (rank == 3 ? 3600 : rank == 2 ? 60 : 1);
        lastUnit = rank;
        at = end + 1;
    }
    // Empty text never enters the loop and "0m" adds up to zero. Refusing both keeps an accepted
    // time above zero, so it can be a divisor or go into a logarithm.
    if (text.empty() || total <= 0) return false;
    seconds = total;
    return true;
}

// Collects into a local map that replaces `out` only at the end, so a bad entry late in the list
// leaves `out` as it was. `problem` tells of the first bad entry, where parsing stops.
bool TuneOptions::ParseTargets(const std::string& text, std::map<int, double>& out, std::string& problem) {
    std::map<int, double> targets;
    for (const std::string& entry : Split(text, ',')) {
        const std::size_t equals = entry.find('=');
        long long level = 0;
        double seconds = 0;
        if (equals == std::string::npos || !CliValues::ParseWhole(entry.substr(0, equals), 1, 1000, level)) {
            problem = "\"" + entry + "\" is not LEVEL=TIME with a level from 1 to 1000";
            return false;
        }
        const std::string time = entry.substr(equals + 1);
        if (!ParseDuration(time, seconds)) {
            problem = "\"" + time + "\" is not a time: write it as " + kDurationForms;
            return false;
        }
        // emplace does not overwrite, so "1=10m,1=20m" fails here instead of one time silently
        // winning.
        if (!targets.emplace(static_cast<int>(level), seconds).second) {
            problem = "level " + std::to_string(level) + " is given twice";
            return false;
        }
    }
    out = std::move(targets);
    return true;
}

// The callbacks keep a reference to `out`, which must therefore live until CLI11 has finished
// parsing.
void TuneOptions::AddTo(CLI::App& tune, TuneOptions& out) {
    tune.add_option_function<std::string>(
            "--targets",
            [&out](const std::string& text) {
                std::string problem = "nothing given";
                // expected(0, 1) below lets the option come without a value. The text is then
                // empty, ParseTargets is not called and the message ends in "nothing given".
                if (text.empty() || !ParseTargets(text, out.targets, problem))
                    throw CLI::ValidationError(
                        "--targets needs LEVEL=TIME pairs such as 1=10m,2=20m,3=30m: " + problem);
            },
            "the wanted time to win of each level (required)")
        ->expected(0, 1)
        ->type_name("L=T,...")
        ->required();
    CliValues::Custom(
        tune, "--strategy",
        [&out](const std::string& name) { return SimOptions::StrategyFromName(name, out.strategy); },
        "one of greedy, cheapest, saver, tapper, player",
        "the bot that plays each candidate (default greedy)")
        ->type_name("NAME");
    CliValues::Custom(
        tune, "--also",
        [&out](const std::string& text) {
            // Starts afresh, so the list holds only the names in this text. One unknown name
            // refuses the whole option.
            out.also.clear();
            for (const std::string& name : Split(text, ',')) {
                SimStrategyKind kind{};
                if (!SimOptions::StrategyFromName(name, kind)) return false;
                out.also.push_back(kind);
            }
            return !out.also.empty();
        },
        "bot names separated by commas, each one of greedy, cheapest, saver, tapper",
        "each candidate also plays these bots (seed N), and a level counts by whichever is furthest from "
        "its target")
        ->type_name("NAME,...");
    // Writes the same fields as --strategy and --seeds, so when they are combined the callback
    // that runs last decides.
    CliValues::Whole(
        tune, "--players", 1, 100,
        [&out](long long n) {
            out.seeds = static_cast<int>(n);
            out.strategy = SimStrategyKind::Player;
        },
        "a whole number of players from 1 to 100",
        "each candidate plays N players of the player strategy and is judged by the median player")
        ->type_name("N");
    CliValues::Whole(
        tune, "--seeds", 1, 100, [&out](long long n) { out.seeds = static_cast<int>(n); },
        "a whole number of seeds from 1 to 100", "each candidate plays the seeds N .. N+K-1 (default 1)")
        ->type_name("K");
    // The range starts at 1 because 0, the field's initial value, stands for the number of cores.
    CliValues::Whole(
        tune, "--jobs", 1, 1024, [&out](long long n) { out.jobs = static_cast<int>(n); },
        "a whole number of games at a time from 1 to 1024",
        "games at a time, each on a thread of its own (default: the cores)")
        ->type_name("J");
    tune.add_flag("--isolate", out.isolate,
                  "play each game in a worker process of its own, started without a shell: a crash ends "
                  "only that game");
    CliValues::Custom(
        tune, "--keys",
        [&out](const std::string& text) {
            out.keys = Split(text, ',');
            // Only empty names are refused here; whether a key exists is not checked at this
            // point.
            for (const std::string& key : out.keys)
                if (key.empty()) return false;
            return true;
        },
        "remote keys separated by commas",
        "the remote values searched (default phase_prices and the four upgrade economies)")
        ->type_name("KEY,...");
    CliValues::Text(tune, "--start", out.startPath, "a file",
                    "remote values to start from (default: the built-in ones)")
        ->type_name("FILE.json");
    CliValues::Whole(
        tune, "--budget", 1, 100000, [&out](long long n) { out.budget = static_cast<int>(n); },
        "a whole number of candidates from 1 to 100000", "most candidates evaluated (default 400)")
        ->type_name("N");
    // NextRound offers the current point before any variation, so a population of 1 could leave no
    // room for a new candidate.
    CliValues::Whole(
        tune, "--population", 2, 256, [&out](long long n) { out.population = static_cast<int>(n); },
        "a whole number from 2 to 256", "candidates per round of the search (default 12)")
        ->type_name("P");
    // ParseDuration refuses a bare number and zero, so a limit given here is positive.
    CliValues::Custom(
        tune, "--max-wait", [&out](const std::string& text) { return ParseDuration(text, out.maxWait); },
        "a time such as 2m or 90s (with its unit)",
        "longest stretch of a level without a purchase (default 2m)")
        ->type_name("TIME");
    CliValues::Number(tune, "--tolerance", 0.001, 10.0, out.tolerance, "a fraction such as 0.1 (for 10 %)",
                      "allowed relative miss of a time to win (default 0.1)")
        ->type_name("X");
    // A given factor is at least 1, so the 0 the field starts with can only mean that the option
    // was absent.
    CliValues::Number(
        tune, "--max-factor", 1.0, 1000.0, out.maxFactor, "a number from 1 to 1000",
        "no value but the target prices moves further than this factor from its start, up or down "
        "(default 1000)")
        ->type_name("F");
    tune.add_flag_function(
        "--rising-targets", [&out](std::int64_t) { out.rising = true; },
        "each level's target price at least the one before");
    CliValues::Text(tune, "--out", out.outPath, "a file", "where the values found are written (required)")
        ->type_name("FILE.json")
        ->required();
    CliValues::Text(tune, "--report", out.reportPath, "a file",
                    "the report page: pacing before and after, the search")
        ->type_name("FILE.html");
    // A callback rather than a bound bool, because the flag has to turn `progress` off and a bound
    // flag would set it to true.
    tune.add_flag_function(
        "--no-progress", [&out](std::int64_t) { out.progress = false; }, "no progress line on a terminal");
    tune.footer(
        "Exit code: 0 when every level is within the tolerance and no wait is over --max-wait; 1 when a "
        "level missed (named); 2 on a bad command line, key or start file, or an output that cannot be "
        "written; 130, 143 or 129 when stopped by Ctrl-C, SIGTERM or SIGHUP (the best values found are "
        "still written).");
}
