/*
 * Searches for remote values whose played pacing meets the target times, by playing the game on
 * candidate files. The command checks its options and start values, builds the search space and
 * hands both to a tuner. Each round goes from the search to candidate files, to games on threads
 * or in workers, to one result per target level, and back to the search before it is asked for the
 * next round. The best values are then written, played once more, and reported. A signal flag
 * shared by the whole process cuts this short at any stage of play.
 */
#include "app/core/tune/TuneCommand.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/core/CommandLine.h"
#include "app/core/sim/GameThreads.h"
#include "app/core/sim/ReportPage.h"
#include "app/core/sim/SimBot.h"
#include "app/core/sim/SimCommand.h"
#include "app/core/sim/SimReport.h"
#include "app/core/sim/WorkerPool.h"
#include "app/core/tune/TuneSearch.h"
#include "app/core/tune/TuneSpace.h"
#include "content/level/LevelRecords.h"
#include "engine/Debug.h"
#include "game/core/RemoteValues.h"
#include "platform/InputFile.h"
#include "platform/RemoteConfigFile.h"

namespace {
// Written by the signal handler and read by ordinary code, hence volatile and sig_atomic_t: a
// handler may store to such a variable safely at any moment.
volatile std::sig_atomic_t interrupted = 0; // the signal that asked to stop, 0 while none did

// Only stores the number: printing, allocating or locking in a handler could deadlock with the
// code it broke into. A second signal replaces the first, and with it the exit code.
void OnInterrupt(int signal) {
    interrupted = signal;
}

// Ctrl-C, a hang-up or a polite kill while it lives only sets a flag: the search stops at once,
// ends its workers, still writes what it found and removes its folder.
class InterruptFlag {
public:
    // _previous runs parallel to this list, so both loops must use the same index for the same
    // signal.
    static constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

    InterruptFlag() {
        // The flag is one global, so making an InterruptFlag forgets an earlier signal; two alive
        // at once would disturb each other.
        interrupted = 0;
        // Zeroing the structure leaves SA_RESTART unset, so a system call blocked when the signal
        // comes can return with EINTR instead of going back to waiting.
        struct sigaction action = {};
        action.sa_handler = OnInterrupt;
        sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < std::size(kSignals); ++i)
            sigaction(kSignals[i], &action, &_previous[i]);
    }
    // Puts back the handlers found at construction, so after the search Ctrl-C acts as it did
    // before.
    ~InterruptFlag() {
        for (std::size_t i = 0; i < std::size(kSignals); ++i)
            sigaction(kSignals[i], &_previous[i], nullptr);
    }
    bool raised() const { return interrupted != 0; }
    // The shell's code for a program ended by the signal: 130 for Ctrl-C.
    static int ExitCode() { return 128 + (interrupted != 0 ? static_cast<int>(interrupted) : SIGINT); }

private:
    struct sigaction _previous[std::size(kSignals)] = {};
};

// Whether `path` can be written, found before a search rather than after it: an existing file is
// opened to append (nothing changes), a new one made and removed again.
bool CanWrite(const std::string& path, std::ostream& err) {
    std::error_code error;
    // Asked before the open below, which makes the file: asked later, the answer would be yes for
    // a new file too and the empty probe would stay behind.
    const bool existed = std::filesystem::exists(path, error);
    const bool ok = static_cast<bool>(std::ofstream(path, std::ios::binary | std::ios::app));
    if (!existed && ok) std::filesystem::remove(path, error);
    if (!ok) err << "orbitmerge: cannot write " << path << "; nothing was searched\n";
    return ok;
}

bool WriteText(const std::string& path, const std::string& text, std::ostream& err) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // Closing flushes what is still buffered, so a full disk may show up only here; the stream's
    // state has to be read after it, not before.
    file.close();
    if (!file) err << "orbitmerge: cannot write " << path << "\n";
    return static_cast<bool>(file);
}

// The values the search starts from: the start file's, else the table's defaults. A start value
// the game would refuse is refused here too, so no search starts from what the game never plays.
struct StartValues {
    // Keys that are not searched are kept here too, and ConfigFor carries them into each candidate
    // and the written file. It is an empty object when no start file was named.
    nlohmann::ordered_json file = nlohmann::ordered_json::object(); // the whole start file
    TuneSpace::Values values;                                       // every searchable key
};

bool ReadStart(const std::string& path, StartValues& start, std::ostream& err) {
    // With no path the file stays an empty object, and each key below takes its default.
    if (!path.empty()) {
        // A start file is remote values: it is bounded as the game bounds its own.
        const orbit::platform::InputFile::Read read =
            orbit::platform::InputFile::ReadAll(path, orbit::platform::RemoteConfigFile::kMaxFileBytes);
        if (!read.ok) {
            err << "orbitmerge: cannot read the start file " << path << ": " << read.error << "\n";
            return false;
        }
        // The last argument turns parse exceptions off; bad JSON comes back as a discarded value,
        // tested next.
        start.file = nlohmann::ordered_json::parse(read.text, nullptr, false);
        if (start.file.is_discarded() || !start.file.is_object()) {
            err << "orbitmerge: the start file " << path << " is not a JSON object of remote values\n";
            return false;
        }
    }
    // Goes over every searchable key, not just those chosen for this search, so a bad value under
    // an unsearched key is refused as well.
    for (const std::string& key : TuneSpace::SearchableKeys()) {
        std::string value = TuneSpace::Default(key);
        if (const auto given = start.file.find(key); given != start.file.end()) {
            std::string error;
            if (!TuneSpace::ValidInFile(key, *given, value, error)) {
                err << "orbitmerge: the start file " << path << " gives " << error << "\n";
                return false;
            }
        }
        start.values[key] = value;
    }
    return true;
}

// Of two plays of a level, the one further from the target (one not won before one won) gives its
// time; the longest wait is the longer of the two.
TuneLevelResult Worse(const TuneLevelResult& a, const TuneLevelResult& b, double target) {
    // The distance is the logarithm of the ratio, so twice the target and half of it count the
    // same: 1200 s and 300 s against 600 s both give ln 2, about 0.69. A play with no pace to
    // judge by is infinitely far off.
    auto miss = [target](const TuneLevelResult& r) {
        return r.Paced() > 0 ? std::fabs(std::log(r.Paced() / target)) : HUGE_VAL;
    };
    // When just one play won, the other is taken whatever its time. On equal misses `a` stays.
    TuneLevelResult out = a.won != b.won ? (a.won ? b : a) : (miss(b) > miss(a) ? b : a);
    // Wait and end time are taken over both plays, so the result can mix figures of two games:
    // neither game's long wait is lost by choosing the other's time.
    out.longestWait = std::max(a.longestWait, b.longestWait);
    out.endTime = std::max(a.endTime, b.endTime);
    return out;
}

// What one candidate played, boiled down to one result per target level.
struct Evaluated {
    std::map<int, TuneLevelResult> levels;
    SimRunResult firstRun; // the first seed's run, for the plots
};

// Runs one tuning from the first round to the exit code. It keeps references to the options,
// space, start values and error stream, so these must outlive it. Round count, fault and kept runs
// are not reset, so one object serves one Run.
class Tuner {
public:
    Tuner(const TuneOptions& options, const TuneSpace& space, const StartValues& start, std::ostream& err)
        : _options(options), _space(space), _start(start), _err(err) {}

    int Run(std::ostream& out);

private:
    SimOptions SimFor(const std::string& configPath, std::uint64_t seed, double capSeconds,
                      SimStrategyKind strategy) const;
    // The games one candidate plays: its seeds, then one game of each bot of --also.
    std::size_t GamesPerCandidate() const {
        // Also the stride of the flat list of games: with 3 seeds and 2 bots, candidate 2's games
        // are numbers 10 to 14.
        return static_cast<std::size_t>(_options.seeds) + _options.also.size();
    }
    // The file a candidate plays: the start file with the values searched put over it.
    nlohmann::ordered_json ConfigFor(const TuneSpace::Values& values) const;
    // Writes the round's candidates and plays them; empty when interrupted or when a candidate is
    // one the game would warn about (`_fault` says why).
    std::vector<Evaluated> Evaluate(const std::vector<std::vector<double>>& round, double capSeconds,
                                    const InterruptFlag& flag);
    // Plays each remote file on every seed; empty when interrupted.
    std::vector<Evaluated> Play(const std::vector<std::string>& paths, double capSeconds,
                                const InterruptFlag& flag);
    // The games of a round, in their order: on threads, or in worker processes (--isolate).
    std::vector<SimRunResult> PlayOnThreads(const std::vector<SimOptions>& games, const InterruptFlag& flag);
    std::vector<SimRunResult> PlayInWorkers(const std::vector<SimOptions>& games, const InterruptFlag& flag);
    int Workers(std::size_t games) const;
    Evaluated Aggregate(const std::vector<SimRunResult>& runs) const;
    void ShowProgress(const TuneSearch& search, bool last) const;
    bool WritePage(const TuneSearch& search, const TuneCandidate& after,
                   const TuneSpace::Values& found) const;
    // The table, the misses and the exit code for `after`: what the written file plays.
    int Report(std::ostream& out, const TuneSearch& search, const TuneCandidate& after, bool written);

    const TuneOptions& _options;
    const TuneSpace& _space;
    const StartValues& _start;
    std::ostream& _err;
    std::filesystem::path _dir;
    // The highest level with a target; games are asked to play up to it and no further.
    int _lastLevel = 1;
    // Rounds written so far. Evaluate raises it before playing, so the round just played is _round
    // - 1 once it returns.
    int _round = 0;
    std::chrono::steady_clock::time_point _wallStart;
    // First-seed runs of the first candidate and of the best so far, kept for the page's plots
    // because the other runs are dropped after each round.
    SimRunResult _firstRun, _bestRun;
    // Set at the first game without a result, so that the message is printed once and not for each
    // failed game.
    bool _workerFailed = false;
    // Empty while there is no fault; Run tests it first, since an empty result alone could also
    // mean an interruption.
    std::string _fault;
};

// The options of one game. The cap comes in seconds and SimOptions wants hours; the game's own
// progress output is off, as the tuner draws its own line.
SimOptions Tuner::SimFor(const std::string& configPath, std::uint64_t seed, double capSeconds,
                         SimStrategyKind strategy) const {
    SimOptions sim;
    sim.levels = _lastLevel;
    sim.maxHours = capSeconds / 3600.0;
    sim.strategy = strategy;
    sim.seed = seed;
    sim.remoteConfig = configPath;
    sim.adsMode = _options.adsMode;
    sim.progress = false;
    sim.workerProgram = _options.workerProgram;
    sim.jobs = _options.jobs;
    return sim;
}

// Folds several runs into one result per level. Times are medians over the runs, the wait is the
// longest seen, and a level counts as won only if every run won it.
Evaluated Tuner::Aggregate(const std::vector<SimRunResult>& runs) const {
    Evaluated e;
    if (!runs.empty()) e.firstRun = runs.front();
    for (const auto& [level, target] : _options.targets) {
        TuneLevelResult result;
        std::vector<double> times, paced, ends;
        bool everyWon = true, everyReached = true;
        for (const SimRunResult& run : runs) {
            const SimLevelResult* played = nullptr;
            // A run that never got to the level leaves `played` null, which makes the level not
            // won and without a projected time.
            for (const SimLevelResult& l : run.levels)
                if (l.levelNumber == level) played = &l;
            everyWon = everyWon && played && played->won;
            const double projected = played ? played->ProjectedTimeToWin() : 0.0;
            everyReached = everyReached && projected > 0;
            if (!played) continue;
            result.longestWait = std::max(result.longestWait, played->longestWait);
            // Only won runs give a time to win: 540, 600 and 900 s give 600. If one run fails, the
            // median covers the rest while `won` is false, so readers must look at `won` first.
            if (played->won) times.push_back(played->timeToWin());
            paced.push_back(projected);
            ends.push_back(played->endTime);
        }
        // Both flags start true, so without the emptiness test a level with no runs at all would
        // count as won.
        result.won = everyWon && !runs.empty();
        result.timeToWin = SimSpread::Of(times).median;
        // The projection is 0, meaning none, as soon as one run lacks it; a median of the others
        // would hide that.
        result.projected = everyReached && !runs.empty() ? SimSpread::Of(paced).median : 0.0;
        result.endTime = SimSpread::Of(ends).median;
        e.levels[level] = result;
    }
    return e;
}

// Used for the candidates and for the final file alike, so what is written is built the same way
// as what was played.
nlohmann::ordered_json Tuner::ConfigFor(const TuneSpace::Values& values) const {
    return TuneSpace::Config(values, _start.file);
}

std::vector<Evaluated> Tuner::Evaluate(const std::vector<std::vector<double>>& round, double capSeconds,
                                       const InterruptFlag& flag) {
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < round.size(); ++i) {
        const nlohmann::ordered_json config = ConfigFor(_space.ValuesAt(round[i]));
        for (const auto& [key, text] : _space.ValuesAt(round[i])) {
            std::string read, error;
            // Reads each value back out of the file's JSON by the rules for start files and
            // compares it with the text the search meant. One difference stops the round before
            // any of its games is played.
            if (!TuneSpace::ValidInFile(key, config.at(key), read, error) || read != text) {
                _fault = "a candidate gives " + (error.empty() ? key + " as " + read : error);
                return {};
            }
        }
        // Round and index together make the name unique within the folder, so files of earlier
        // rounds are not overwritten.
        const std::filesystem::path path =
            _dir / ("round" + std::to_string(_round) + "-" + std::to_string(i) + ".json");
        // The unnamed stream closes at the end of this statement, so the file is complete before a
        // game opens it.
        std::ofstream(path, std::ios::binary) << config.dump(2) << "\n";
        paths.push_back(path.string());
    }
    // Must follow the file names, which use the old number, and comes before Run compares the best
    // candidate's round with _round - 1.
    ++_round;
    return Play(paths, capSeconds, flag);
}

std::vector<Evaluated> Tuner::Play(const std::vector<std::string>& paths, double capSeconds,
                                   const InterruptFlag& flag) {
    std::vector<SimOptions> games; // the games of a candidate side by side
    for (const std::string& path : paths) {
        // Seeds are consecutive: starting from 7, three seeds play 7, 8 and 9. The further bots
        // play the first seed only.
        for (int s = 0; s < _options.seeds; ++s)
            games.push_back(
                SimFor(path, _options.seed + static_cast<std::uint64_t>(s), capSeconds, _options.strategy));
        for (SimStrategyKind bot : _options.also)
            games.push_back(SimFor(path, _options.seed, capSeconds, bot));
    }
    const std::vector<SimRunResult> played =
        _options.isolate ? PlayInWorkers(games, flag) : PlayOnThreads(games, flag);
    std::vector<Evaluated> results;
    // After an interruption some games may not have been played, so the round is dropped rather
    // than judged on part of it.
    if (flag.raised()) return results;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        std::vector<SimRunResult> runs;
        for (std::size_t g = 0; g < GamesPerCandidate(); ++g) {
            const SimRunResult& run = played[i * GamesPerCandidate() + g];
            // rfind with position 0 tests whether the text starts with "error". The run is still
            // kept, so the positions of the later ones stay right.
            if (run.stop.rfind("error", 0) == 0 && !_workerFailed) {
                _workerFailed = true;
                _err << "orbitmerge: a candidate's game gave no result (" << run.stop
                     << "); it counts as not won\n";
            }
            runs.push_back(run);
        }
        // The runs before this point are the main strategy's seeds, those from it on the further
        // bots, in the order Play queued them.
        const auto seeds = runs.begin() + _options.seeds;
        Evaluated e = Aggregate({runs.begin(), seeds});
        // Each further bot is judged alone and merged through Worse; pooled into the median, one
        // bot far off the target could vanish. Only the levels change, so firstRun stays the main
        // strategy's.
        for (auto bot = seeds; bot != runs.end(); ++bot) {
            const Evaluated alone = Aggregate({*bot});
            for (auto& [level, result] : e.levels)
                result = Worse(result, alone.levels.at(level), _options.targets.at(level));
        }
        results.push_back(std::move(e));
    }
    return results;
}

// No more workers than games: 8 jobs for 3 games give 3. A job count of 0 or less means one per
// core. std::clamp needs its lower bound not above the upper, so `games` must be at least 1.
int Tuner::Workers(std::size_t games) const {
    return std::clamp(_options.jobs > 0 ? _options.jobs : WorkerPool::Cores(), 1, static_cast<int>(games));
}

std::vector<SimRunResult> Tuner::PlayOnThreads(const std::vector<SimOptions>& games,
                                               const InterruptFlag& flag) {
    // Sized before the threads start: each task writes only its own slot, so no lock is needed and
    // the results come out in the order of the games.
    std::vector<SimRunResult> played(games.size());
    std::vector<std::ostringstream> said(games.size()); // passed on in the order of the games
    GameThreads(Workers(games.size()))
        .Run(
            games.size(),
            [&](std::size_t i) {
                SimBot bot(games[i], games[i].seed, &said[i]);
                played[i] = bot.Play();
            },
            [&] { return flag.raised(); });
    // Passed on after all threads are done, so messages of different games do not interleave.
    for (const std::ostringstream& text : said)
        _err << text.str();
    return played;
}

std::vector<SimRunResult> Tuner::PlayInWorkers(const std::vector<SimOptions>& games,
                                               const InterruptFlag& flag) {
    std::vector<WorkerPool::Arguments> jobs;
    for (const SimOptions& game : games)
        jobs.push_back(SimCommand::WorkerArguments(game, game.seed));
    // The pool returns outcomes in the order of the jobs, so outcome i can be paired with game i
    // and its seed below.
    const auto outcomes = WorkerPool(_options.workerProgram, Workers(games.size())).Run(jobs, {}, [&] {
        return flag.raised();
    });
    std::vector<SimRunResult> played;
    for (std::size_t i = 0; i < outcomes.size(); ++i)
        played.push_back(SimCommand::FromWorker(outcomes[i], games[i].seed));
    return played;
}

void Tuner::ShowProgress(const TuneSearch& search, bool last) const {
    // Redrawing a line in place makes sense on a terminal only; in a redirected log it would leave
    // control characters.
    if (!_options.progress || isatty(STDERR_FILENO) != 1) return;
    if (last) {
        // Goes back to the line's start and erases it, so the messages that follow begin on an
        // empty line.
        std::fprintf(stderr, "\r\033[K");
        return;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - _wallStart).count();
    const int done = search.evaluations();
    // Average time so far times the evaluations left: 50 of 200 in 60 s leave 150 * 1.2 = 180 s.
    // It is an upper estimate because the search can stop before its budget is spent.
    const double left = done > 0 ? wall / done * (_options.budget - done) : 0;
    std::fprintf(stderr, "\rtune: %d/%d evaluations  best error %.4f  at most %s left   ", done,
                 _options.budget, search.haveBest() ? search.best().error : 0.0,
                 SimReport::FormatDuration(left).c_str());
    std::fflush(stderr);
}

// Signed miss against the target: 660 s for 600 gives "+10.0 %", 540 s gives "-10.0 %". The target
// must not be 0.
std::string Percent(double time, double target) {
    char text[32];
    std::snprintf(text, sizeof text, "%+.1f %%", (time / target - 1.0) * 100.0);
    return text;
}

// Short times keep their tenths: a miss of half a second must not read "0:01 against 0:01".
std::string Time(double seconds) {
    if (seconds >= 60) return SimReport::FormatDuration(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", seconds);
    return text;
}

// The time is shown only for a won level, since Aggregate fills it even if some of the runs
// failed.
std::string Describe(const TuneLevelResult& r) {
    return r.won ? Time(r.timeToWin) : "not won";
}

// A wait measured on a level not won is only where the cap cut it off: not shown as a figure.
std::string DescribeWait(const TuneLevelResult& r) {
    return r.won ? SimReport::FormatDuration(r.longestWait) : "not won";
}

bool Tuner::WritePage(const TuneSearch& search, const TuneCandidate& after,
                      const TuneSpace::Values& found) const {
    ReportPage page("Orbit Merge tuning: " + std::string(SimOptions::StrategyName(_options.strategy)) +
                    " bot");
    const TuneCandidate& before = search.first();
    std::ostringstream intro;
    intro << search.evaluations() << " candidates evaluated, each on " << _options.seeds << " seed"
          << (_options.seeds == 1 ? "" : "s") << " from " << _options.seed << "; tolerance "
          << _options.tolerance * 100 << " %, longest wait allowed "
          << SimReport::FormatDuration(_options.maxWait)
          << "; start values: " << (_options.startPath.empty() ? "the built-in defaults" : _options.startPath)
          << ".";
    page.Paragraph(intro.str());

    page.Heading("Pacing per level");
    std::vector<std::vector<std::string>> rows;
    ReportPage::Chart pacing{"Time to win per level", "level", "minutes", false, true, {}, {}};
    // Rounds to one decimal and lets %g drop a trailing zero: 12.34 reads "12.3" and 5.0 reads
    // "5".
    pacing.formatY = [](double v) {
        char t[16];
        std::snprintf(t, sizeof t, "%g", std::round(v * 10) / 10);
        return std::string(t);
    };
    ReportPage::Series target{"target", "#444444", true, {}}, was{"before", "#b2182b", false, {}},
        now{"after", "#1f4e9c", false, {}}, waitWas{"longest wait before", "#f4a582", true, {}},
        waitNow{"longest wait after", "#92c5de", true, {}};
    for (const auto& [level, seconds] : _options.targets) {
        const TuneLevelResult& b = before.levels.at(level);
        const TuneLevelResult& a = after.levels.at(level);
        target.points.push_back({level, seconds / 60});
        // A level not won gets no point, neither for its time nor for its wait; both would only
        // show where play was cut off.
        if (b.won) was.points.push_back({level, b.timeToWin / 60});
        if (a.won) now.points.push_back({level, a.timeToWin / 60});
        if (b.won) waitWas.points.push_back({level, b.longestWait / 60});
        if (a.won) waitNow.points.push_back({level, a.longestWait / 60});
        // The cells must match the headings given to Table below in number and order, the last one
        // being the verdict without a heading.
        rows.push_back({std::to_string(level), SimReport::FormatDuration(seconds), Describe(b), Describe(a),
                        a.won ? Percent(a.timeToWin, seconds) : "not won", DescribeWait(b), DescribeWait(a),
                        search.OnTarget(after, level) ? "on target" : "missed"});
    }
    page.Table({"level", "target", "time to win before", "after", "miss", "longest wait before", "after", ""},
               rows);
    // The series are copied here, so this has to come after the loop that fills them.
    pacing.series = {target, was, now, waitWas, waitNow};
    page.Figure(ReportPage::LineChart(pacing),
                "Dashed black: the targets. Dashed light: the longest wait without a "
                "purchase on each level.");

    SimOptions plotOptions;
    plotOptions.strategy = _options.strategy;
    page.Heading("Money and income of the best candidate");
    // This is the run kept during the search, not the replay of the written file, whose figures
    // stand in the table above.
    page.Figure(SimCommand::Plot(_bestRun, plotOptions, 1).Render(),
                "Seed " + std::to_string(_options.seed) + ", the values found.");
    page.Heading("Money and income before");
    page.Figure(SimCommand::Plot(_firstRun, plotOptions, 1).Render(),
                "Seed " + std::to_string(_options.seed) + ", the start values.");

    page.Heading("Values");
    std::vector<std::vector<std::string>> values;
    for (const auto& [key, text] : found)
        values.push_back({key, _space.start().at(key), text});
    page.Table({"remote key", "before", "after"}, values);

    page.Heading("The search");
    ReportPage::Chart progress{"Best error so far", "evaluations", "error", true, true, {}, {}};
    ReportPage::Series best{"best error", "#1f4e9c", false, {}};
    for (const auto& [evaluations, error] : search.progress())
        best.points.push_back({evaluations, std::max(error, 1e-6)});
    progress.series = {best};
    page.Figure(ReportPage::LineChart(progress),
                "The figure minimised, summed over the levels: ln(time / target)^2 "
                "+ ln(max(wait, max wait) / max wait)^2.");
    return WriteText(_options.reportPath, page.Render(), _err);
}

int Tuner::Run(std::ostream& out) {
    _wallStart = std::chrono::steady_clock::now();
    // The targets are sorted by level, so the last entry is the highest one; there must be at
    // least one target.
    _lastLevel = _options.targets.rbegin()->first;
    // Both outputs are tried before the first game, because a long search that ends in an
    // unwritable file would be lost. An empty report path means no page.
    if (!CanWrite(_options.outPath, _err) ||
        (!_options.reportPath.empty() && !CanWrite(_options.reportPath, _err)))
        return 2;
    // A fresh folder of our own (mkdtemp): a name guessed in advance could be another user's link.
    std::error_code error;
    std::string folder = (std::filesystem::temp_directory_path(error) / "orbitmerge-tune-XXXXXX").string();
    // mkdtemp replaces the X's inside the string itself, so `folder` holds the real name only
    // after this call; it also makes the folder open to its owner alone.
    if (error || !mkdtemp(folder.data())) {
        _err << "orbitmerge: cannot make a folder for the candidates in " << folder << "\n";
        return 2;
    }
    _dir = folder;

    TuneSettings settings;
    settings.targets = _options.targets;
    settings.maxWait = _options.maxWait;
    settings.tolerance = _options.tolerance;
    settings.population = _options.population;
    settings.budget = _options.budget;
    settings.seed = _options.seed;
    TuneSearch search(_space, settings);
    // Made after the checks above, so until here a signal acts as usual. It lives until Run
    // returns and so covers the final replay as well.
    const InterruptFlag flag;
    for (auto round = search.NextRound(); !round.empty(); round = search.NextRound()) {
        const std::vector<Evaluated> results = Evaluate(round, search.PlayCap(), flag);
        // Evaluate returns nothing both on a fault and on an interruption; either way the loop
        // must end before Hear and results.front() meet an empty round.
        if (!_fault.empty()) break;
        if (flag.raised()) {
            search.Interrupt();
            break;
        }
        // Read before Hear, after which the search has a best candidate and the first round could
        // no longer be told apart.
        const bool firstRound = !search.haveBest();
        std::vector<std::map<int, TuneLevelResult>> heard;
        for (const Evaluated& e : results)
            heard.push_back(e.levels);
        search.Hear(heard);
        if (firstRound) _firstRun = results.front().firstRun;
        // The best came from this round: keep its run for the plots.
        if (search.best().round == _round - 1)
            _bestRun = results[static_cast<std::size_t>(search.best().index)].firstRun;
        ShowProgress(search, false);
    }
    ShowProgress(search, true);
    // Done ahead of the returns below, so the candidate files go away on a fault or an
    // interruption too. The kept runs are in memory and do not need them.
    std::filesystem::remove_all(_dir, error);
    if (!_fault.empty()) {
        _err << "orbitmerge: " << _fault << ", which the game would warn about: a fault of the tuner; "
             << _options.outPath << " is left as it was\n";
        return 2;
    }

    // After an interruption this is the best candidate heard of so far, or the start values if no
    // round was finished.
    const TuneSpace::Values found = search.haveBest() ? _space.ValuesAt(search.best().point) : _space.start();
    const bool written = WriteText(_options.outPath, ConfigFor(found).dump(2) + "\n", _err);
    // With no candidate heard there are no figures for the table or the page, so this returns
    // before Report uses them.
    if (!search.haveBest()) {
        _err << "orbitmerge: tune interrupted before a candidate was played; "
             << (written ? _options.outPath + " holds the start values" : "nothing was written") << "\n";
        return written ? InterruptFlag::ExitCode() : 2;
    }
    // The file as written, played once more as `sim` plays it: the figures reported are its own.
    TuneCandidate after = search.best();
    // Stays false if the replay is skipped or interrupted; `after` then keeps the figures of the
    // search and there is nothing to compare.
    bool confirmed = false;
    if (written && search.stop() != TuneSearch::Stop::Interrupted) {
        // The time cap is the larger of the search's and the default of SimOptions, so the replay
        // is not cut off sooner than a game with default options.
        const std::vector<Evaluated> replay =
            Play({_options.outPath}, std::max(search.PlayCap(), SimOptions{}.maxHours * 3600.0), flag);
        if (!replay.empty()) {
            confirmed = true;
            after.levels = replay.front().levels;
        }
    }
    int code = Report(out, search, after, written);
    // A page that cannot be written turns the outcome into 2, even when every level is on target.
    if (!_options.reportPath.empty() && !WritePage(search, after, found)) code = 2;
    if (!confirmed) return code;
    for (const auto& [level, result] : after.levels) {
        const TuneLevelResult& promised = search.best().levels.at(level);
        // Replaying the same values and seeds should give the same times; the hundredth of a
        // second only absorbs rounding.
        if (result.won != promised.won || std::fabs(result.timeToWin - promised.timeToWin) > 0.01) {
            _err << "tune: the written file plays level " << level << " in " << Describe(result) << ", not "
                 << Describe(promised) << " as its search did\n";
            // Raises 0 to 1 but leaves a 2 or a signal's code as it is.
            code = std::max(code, 1);
        }
    }
    return code;
}

// The table goes to `out` and the reasons for the misses to the error stream, so redirected output
// holds just the table and the summary.
int Tuner::Report(std::ostream& out, const TuneSearch& search, const TuneCandidate& after, bool written) {
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - _wallStart).count();
    out << "level   target     before      after      miss  longest wait\n";
    std::vector<std::string> missed;
    for (const auto& [level, seconds] : _options.targets) {
        const TuneLevelResult& b = search.first().levels.at(level);
        const TuneLevelResult& a = after.levels.at(level);
        const bool onTarget = search.OnTarget(after, level);
        char line[160];
        std::snprintf(line, sizeof line, "%-6d %7s %10s %10s %9s %13s%s\n", level, Time(seconds).c_str(),
                      Describe(b).c_str(), Describe(a).c_str(),
                      a.won ? Percent(a.timeToWin, seconds).c_str() : "-", DescribeWait(a).c_str(),
                      onTarget ? "" : "  missed");
        out << line;
        // Past this point the level has missed, so the branches below need only find out why.
        if (onTarget) continue;
        std::ostringstream why;
        // Checked in order: not won, then time outside the tolerance, then the wait as the one
        // cause left. At a tolerance of 0.1 and a target of 600 s, a win in 690 s is named as
        // +15.0 %; a level that misses on both time and wait is reported for its time.
        why << "level " << level;
        if (!a.won)
            why << " not won"
                << (a.projected > 0 ? " (at the pace it reached, " + Time(a.projected) + ")" : std::string());
        else if (std::fabs(a.timeToWin / seconds - 1.0) > _options.tolerance)
            why << " won in " << Time(a.timeToWin) << " against the target " << Time(seconds) << " ("
                << Percent(a.timeToWin, seconds) << ", more than the tolerance of "
                << _options.tolerance * 100 << " %)"
                << (search.OutOfReach(level) ? "; out of reach: the target price is already at its lowest"
                                             : "");
        else
            why << " waits " << SimReport::FormatDuration(a.longestWait) << " without a purchase (more than "
                << SimReport::FormatDuration(_options.maxWait) << ")";
        missed.push_back(why.str());
    }
    const char* how = "";
    switch (search.stop()) {
    case TuneSearch::Stop::OnTarget:
        how = "every level on target";
        break;
    case TuneSearch::Stop::OutOfReach:
        how = "the levels left are out of reach";
        break;
    case TuneSearch::Stop::Stalled:
        how = "no better values in the last rounds";
        break;
    case TuneSearch::Stop::Budget:
        how = "the budget of evaluations is spent";
        break;
    case TuneSearch::Stop::Interrupted:
        how = "interrupted";
        break;
    case TuneSearch::Stop::Running:
        break;
    }
    out << "tune: " << how << " after " << search.evaluations() << " evaluations in "
        << SimReport::FormatDuration(wall) << " (best error " << search.best().error << "); "
        << (written ? "values written to " + _options.outPath
                    : "nothing written: cannot write " + _options.outPath)
        << "\n";
    for (const std::string& m : missed)
        _err << "tune: missed: " << m << "\n";
    // The order ranks the outcomes: an unwritten file gives 2 even after Ctrl-C, an interruption
    // hides the misses, and only a finished search answers 0 or 1.
    if (!written) return 2;
    if (search.stop() == TuneSearch::Stop::Interrupted) return InterruptFlag::ExitCode();
    return missed.empty() ? 0 : 1;
}
} // namespace

void TuneCommand::Add(CommandLine& line) {
    // The callback runs after Add has returned, so the options live on the heap and are shared
    // with it; a local variable would be gone by then.
    auto options = std::make_shared<TuneOptions>();
    // The callback needs the command that AddCommand has yet to return, so it gets a pointer that
    // is filled in right after the call.
    auto command = std::make_shared<CLI::App*>(nullptr); // the command's own options, known once added
    CLI::App& tune = line.AddCommand(
        "tune", "search remote values for a wanted pacing, playing the real game", [&line, options, command] {
            const GameSessionOptions& common = line.SessionOptions();
            // count() tells whether an option was given on the command line, so default values do
            // not cause a conflict.
            if ((*command)->count("--players") > 0 &&
                ((*command)->count("--strategy") > 0 || (*command)->count("--seeds") > 0)) {
                std::cerr << "orbitmerge: --players plays that many players of the player strategy; drop "
                             "--strategy and --seeds\n";
                return CommandLine::kUsageExitCode;
            }
            if (!common.dataDir.empty() || !common.remoteConfig.empty()) {
                std::cerr
                    << "orbitmerge: tune plays on in-memory saves from --start FILE; drop --data-dir and "
                       "--remote-config\n";
                return CommandLine::kUsageExitCode;
            }
            // A copy, so the parsed options stay as they are while seed, ads mode and program name
            // are filled in from elsewhere.
            TuneOptions run = *options;
            run.seed = common.seed;
            run.adsMode = common.adsMode;
            run.workerProgram = WorkerPool::ThisProgram();
            return Run(run, std::cout, std::cerr);
        });
    *command = &tune;
    // Ties the command's options to the shared object, which the parser fills before the callback
    // reads it.
    TuneOptions::AddTo(tune, *options);
}

int TuneCommand::Run(const TuneOptions& options, std::ostream& out, std::ostream& err) {
    // Keeps messages below warnings quiet, since the search plays many games in this process.
    orbit::Debug::SetMinimumLevel(orbit::LogLevel::Warning);
    StartValues start;
    if (!ReadStart(options.startPath, start, err)) return 2;
    std::vector<int> levels;
    for (const auto& [level, seconds] : options.targets)
        levels.push_back(level);
    TuneSpace space;
    std::string error;
    // No keys given means the default set.
    const std::vector<std::string>& keys = options.keys.empty() ? TuneOptions::DefaultKeys() : options.keys;
    if (!TuneSpace::Make(keys, start.values, levels, static_cast<int>(LevelRecords().size()), space, error)) {
        err << "orbitmerge: " << error << "\n";
        return 2;
    }
    // The limits narrow the space once it is made and must be set before the tuner starts asking
    // for candidates. A factor of 0 means no limit.
    if (options.maxFactor > 0) space.LimitFactor(options.maxFactor);
    if (options.rising) space.KeepTargetsRising();
    // Only --isolate starts worker processes, so a missing program name does not matter when
    // playing on threads.
    if (options.isolate && options.workerProgram.empty()) {
        err << "orbitmerge: cannot find the program to run the candidates in\n";
        return 2;
    }
    // The tuner refers to `space` and `start` here, which live until its Run has returned.
    Tuner tuner(options, space, start, err);
    return tuner.Run(out);
}
