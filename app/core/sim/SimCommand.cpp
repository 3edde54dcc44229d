/*
 * Plays the bot over one or more seeds and turns the results into a table and, where paths are
 * given, JSON, CSV, SVG and HTML files. Control enters at the callback that Add registers, which
 * completes the options and calls Run; Run calls Play, which works in the calling thread, on
 * several threads or in worker processes started with --worker. Whichever way is taken, run i gets
 * the base seed plus i and keeps place i in the results, so the plot of the first run shows the
 * base seed. A failed worker still yields a run, with a stop text that Run turns into its exit
 * code.
 */
#include "app/core/sim/SimCommand.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <locale>
#include <memory>
#include <mutex>
#include <sstream>

#include <CLI/CLI.hpp>

#include "app/core/CommandLine.h"
#include "app/core/live/EventStore.h"
#include "app/core/sim/CsvWriter.h"
#include "app/core/sim/GameThreads.h"
#include "app/core/sim/ReportPage.h"
#include "app/core/sim/SimBot.h"
#include "engine/Debug.h"
#include "platform/InputFile.h"

namespace {
// The number of entries is taken with sizeof where they are used, so colours can be added or
// removed here alone.
const char* const kLevelColours[] = {"#1f4e9c", "#b2182b", "#2d7f2d", "#6a3d9a", "#a6611a", "#4d4d4d"};

// Colours repeat once the levels outnumber them: with six entries level 7 gives (6 % 6 + 6) % 6 =
// 0, the colour of level 1. The added n keeps the index from going negative, as % keeps the sign
// in C++: level 0 gives (-1 + 6) % 6 = 5.
const char* LevelColour(int levelNumber) {
    const int n = static_cast<int>(sizeof kLevelColours / sizeof kLevelColours[0]);
    return kLevelColours[((levelNumber - 1) % n + n) % n];
}

// There is no default case, so a compiler that warns about switches can point here when a purchase
// kind is added. The return after the switch serves values outside the enumerators.
const char* PurchaseColour(SimPurchase kind) {
    switch (kind) {
    case SimPurchase::AddBall:
        return "#e6ab02";
    case SimPurchase::Merge:
        return "#7570b3";
    case SimPurchase::AddRing:
        return "#1b9e77";
    case SimPurchase::Income:
        return "#d95f02";
    case SimPurchase::AddSystem:
        return "#e7298a";
    case SimPurchase::NextLevel:
        return "#000000";
    }
    return "#000000";
}

// These words go into the plot's tooltips and legend only; the CSV takes its names from
// SimObservation::PurchaseName, so rewording them here does not change its columns.
const char* PurchaseLabel(SimPurchase kind) {
    switch (kind) {
    case SimPurchase::AddBall:
        return "add ball";
    case SimPurchase::Merge:
        return "merge";
    case SimPurchase::AddRing:
        return "add ring";
    case SimPurchase::Income:
        return "income";
    case SimPurchase::AddSystem:
        return "add system";
    case SimPurchase::NextLevel:
        return "target paid";
    }
    return "";
}

// Replaces what the file held. A failure is reported on err and returned, leaving the exit code to
// the caller.
bool WriteFile(const std::string& path, const std::string& text, std::ostream& err) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // Closing flushes the buffer, so a write that fails only at that point, as on a full disk, is
    // still seen by the test below.
    file.close();
    if (!file) {
        err << "orbitmerge: cannot write " << path << "\n";
        return false;
    }
    return true;
}
} // namespace

// The command line for one run in a worker process. It must name each option that shapes the play,
// since the worker knows nothing else of the parent's options; the report, CSV, plot and page
// paths stay out because the parent writes those from the collected results.
WorkerPool::Arguments SimCommand::WorkerArguments(const SimOptions& options, std::uint64_t seed) {
    std::ostringstream hours;
    // The classic locale keeps the decimal point a point and adds no digit grouping, and 17
    // significant digits bring a double back exactly, so the worker stops at the same cap as a run
    // in this process.
    hours.imbue(std::locale::classic());
    hours.precision(17);
    hours << options.maxHours;
    WorkerPool::Arguments arguments = {"sim",
                                       "--worker",
                                       "--no-progress",
                                       "--levels",
                                       std::to_string(options.levels),
                                       "--max-hours",
                                       hours.str(),
                                       "--strategy",
                                       SimOptions::StrategyName(options.strategy),
                                       "--boosters",
                                       options.boosters ? "on" : "off",
                                       "--seed",
                                       std::to_string(seed)};
    // The optional values are passed only when set; an empty string after the flag would be an
    // explicit value instead of leaving the option alone.
    if (!options.remoteConfig.empty())
        arguments.insert(arguments.end(), {"--remote-config", options.remoteConfig});
    if (!options.adsMode.empty()) arguments.insert(arguments.end(), {"--ads", options.adsMode});
    if (!options.eventsPath.empty()) arguments.insert(arguments.end(), {"--events", options.eventsPath});
    arguments.insert(arguments.end(), {"--window", std::to_string(options.window.width) + "x" +
                                                       std::to_string(options.window.height)});
    return arguments;
}

// Turns what a worker left behind into a run, failed or not, so that a crash costs one run and not
// the batch. The causes are tried in order: the pool's own failure text, a nonzero exit code, then
// JSON that cannot be read; the first one found is reported.
SimRunResult SimCommand::FromWorker(const WorkerPool::Outcome& outcome, std::uint64_t seed) {
    SimRunResult run;
    std::string error = outcome.failure;
    if (error.empty() && outcome.exitCode != 0)
        error = "the worker exited with code " + std::to_string(outcome.exitCode);
    if (error.empty() && SimReport::RunFromJson(outcome.out, run, error)) return run;
    // Parsing may have filled part of the run before it failed, so it starts afresh. The seed is
    // put back to tell which run was lost, and the "error" prefix is what Run looks for when it
    // sets the exit code.
    run = SimRunResult{};
    run.seed = seed;
    run.stop = "error: " + error;
    return run;
}

// How many runs are played at once; Play takes 1 to mean one after another in its own thread.
// Isolated runs need a program to start, so without one the answer is 1.
int SimCommand::Jobs(const SimOptions& options, int tasks) {
    if (options.isolate && options.workerProgram.empty()) return 1;
    // A jobs value of 0 or less means one per core. No more than one job per task is used: 8 jobs
    // for 3 runs give 3. The inner max keeps the upper bound at 1 or more when there are no tasks,
    // as std::clamp needs bounds in order.
    return std::clamp(options.jobs > 0 ? options.jobs : WorkerPool::Cores(), 1, std::max(tasks, 1));
}

// Chooses the way to play and returns the runs in seed order. Messages reach the stream when the
// runs are played in this process; PlayInWorkers does not take the stream.
std::vector<SimRunResult> SimCommand::Play(const SimOptions& options, std::ostream* messages,
                                           bool showProgress) {
    const int jobs = Jobs(options, options.runs);
    if (jobs > 1 && options.isolate) return PlayInWorkers(options, showProgress);
    if (jobs > 1) return PlayOnThreads(options, jobs, messages, showProgress);
    std::vector<SimRunResult> runs;
    const auto wallStart = std::chrono::steady_clock::now();
    for (int i = 0; i < options.runs; ++i) {
        const std::uint64_t seed = options.seed + static_cast<std::uint64_t>(i);
        // A new bot for each run, so no session or save is carried from one seed to the next.
        SimBot bot(options, seed, messages);
        SimBot::Progress progress;
        if (showProgress) {
            // Captures by reference are enough here, as the callback is used while bot.Play runs
            // inside this pass of the loop; i is copied.
            progress = [&, i](const SimRunResult& soFar, double gameTime) {
                const double wall =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
                // The speed covers the whole batch: with 3600 s from finished runs, 1800 s into
                // this one and 54 s on the wall clock, it shows 5400 / 54 = 100x.
                double played = gameTime;
                for (const SimRunResult& done : runs)
                    played += done.gameSeconds;
                std::fprintf(stderr, "\rsim: run %d/%d  levels won %d/%d  game time %s  speed %.0fx   ",
                             i + 1, options.runs, soFar.levelsWon(), options.levels,
                             SimReport::FormatDuration(gameTime).c_str(), wall > 0 ? played / wall : 0.0);
                std::fflush(stderr);
            };
        }
        runs.push_back(bot.Play(progress));
    }
    if (showProgress) {
        // Goes back to the start of the line and erases it, so that the table does not begin
        // behind leftover progress text.
        std::fprintf(stderr, "\r\033[K");
        std::fflush(stderr);
    }
    return runs;
}

// One process per run. Progress can only count finished runs, as a worker's result is read after
// it has ended.
std::vector<SimRunResult> SimCommand::PlayInWorkers(const SimOptions& options, bool showProgress) {
    std::vector<WorkerPool::Arguments> jobs;
    for (int i = 0; i < options.runs; ++i)
        jobs.push_back(WorkerArguments(options, options.seed + static_cast<std::uint64_t>(i)));
    int finished = 0;
    WorkerPool::Done done;
    if (showProgress) {
        done = [&](std::size_t, const WorkerPool::Outcome&) {
            std::fprintf(stderr, "\rsim: runs done %d/%d   ", ++finished, options.runs);
            std::fflush(stderr);
        };
    }
    const WorkerPool pool(options.workerProgram, Jobs(options, options.runs));
    const std::vector<WorkerPool::Outcome> outcomes = pool.Run(jobs, done);
    if (showProgress) {
        std::fprintf(stderr, "\r\033[K");
        std::fflush(stderr);
    }
    // Outcome i belongs to job i, and the seed is worked out again from the same index so that a
    // failed run carries the right one.
    std::vector<SimRunResult> runs;
    for (std::size_t i = 0; i < outcomes.size(); ++i)
        runs.push_back(FromWorker(outcomes[i], options.seed + static_cast<std::uint64_t>(i)));
    return runs;
}

// All runs in this process, each with its own bot. Threads share just the progress counter and the
// progress line; results and messages go to a slot per run.
std::vector<SimRunResult> SimCommand::PlayOnThreads(const SimOptions& options, int threads,
                                                    std::ostream* messages, bool showProgress) {
    const auto count = static_cast<std::size_t>(options.runs);
    // Sized before the threads start: each thread assigns to its own element, which needs no lock
    // as long as the vector does not grow.
    std::vector<SimRunResult> runs(count);
    std::vector<std::ostringstream> said(count); // passed on in the order of the runs, not of the ends
    std::mutex progress;
    int finished = 0;
    GameThreads(threads).Run(count, [&](std::size_t i) {
        // Each bot writes to its own buffer, so lines of different runs do not mix; without a
        // message stream the bot gets null as well.
        SimBot bot(options, options.seed + static_cast<std::uint64_t>(i), messages ? &said[i] : nullptr);
        runs[i] = bot.Play();
        if (!showProgress) return;
        // Keeps the count and the line printed from it together, so the numbers on screen do not
        // go backwards.
        std::lock_guard lock(progress);
        std::fprintf(stderr, "\rsim: runs done %d/%d   ", ++finished, options.runs);
        std::fflush(stderr);
    });
    if (showProgress) {
        std::fprintf(stderr, "\r\033[K");
        std::fflush(stderr);
    }
    if (messages)
        for (const std::ostringstream& text : said)
            *messages << text.str();
    return runs;
}

// Draws one run as two panels over the same game time. Levels supply the curves, the shaded waits
// and the win marks; purchase events supply the dots and the target lines.
SvgPlot SimCommand::Plot(const SimRunResult& run, const SimOptions& options, int runCount) {
    SvgPlot plot;
    plot.title = std::string("Orbit Merge pacing: ") + SimOptions::StrategyName(options.strategy) +
                 " bot, boosters " + (options.boosters ? "on" : "off");
    std::ostringstream subtitle;
    subtitle << "seed " << run.seed;
    if (runCount > 1) subtitle << " (the first of " << runCount << " runs)";
    // The run's length includes the win screens, so it is not the time to win (the plot marks those).
    subtitle << ", " << run.levelsWon() << " level" << (run.levelsWon() == 1 ? "" : "s") << " won, "
             << SimReport::FormatDuration(run.gameSeconds)
             << " of game time played; dots: purchases at their price; shaded: the longest wait without a "
                "purchase";
    plot.subtitle = subtitle.str();

    SvgPlot::Panel money;
    money.title = "Money (dashed: the level's target)";
    money.yLabel = "money";
    SvgPlot::Panel income;
    income.title = "Income per minute (over the last 30 s)";
    income.yLabel = "income per minute";
    for (const SimLevelResult& level : run.levels) {
        SvgPlot::Line m, in;
        m.color = in.color = LevelColour(level.levelNumber);
        for (const SimSample& s : run.samples) {
            // Cuts the run's single time series into one curve per level, so the curve breaks
            // between levels and each part takes its level's colour. Both ends are included.
            if (s.time < level.startTime || s.time > level.endTime) continue;
            m.points.push_back({s.time, static_cast<double>(s.money)});
            in.points.push_back({s.time, s.incomePerMinute});
        }
        money.lines.push_back(m);
        income.lines.push_back(in);
        plot.lineLegend.push_back(
            {"level " + std::to_string(level.levelNumber) + " (id " + std::to_string(level.levelId) + ")",
             LevelColour(level.levelNumber)});
        // A level with no wait recorded gets no shading.
        if (level.longestWait > 0) {
            plot.spans.push_back({level.longestWaitFrom, level.longestWaitFrom + level.longestWait,
                                  "longest wait " + SimReport::FormatDuration(level.longestWait),
                                  LevelColour(level.levelNumber)});
        }
        if (level.won) {
            plot.rules.push_back({level.endTime,
                                  "level " + std::to_string(level.levelNumber) + " won in " +
                                      SimReport::FormatDuration(level.timeToWin()),
                                  LevelColour(level.levelNumber)});
        }
    }
    for (const SimEvent& e : run.events) {
        if (e.kind != SimEvent::Kind::Purchase) continue;
        // Paying the target is drawn as a dashed line at its price across the whole level instead
        // of as a dot. The price is known from this event, so a level that was not won has no
        // target line.
        if (e.purchase == SimPurchase::NextLevel) {
            for (const SimLevelResult& level : run.levels) {
                if (level.levelNumber != e.levelNumber || !level.won) continue;
                SvgPlot::Line target;
                target.color = LevelColour(level.levelNumber);
                target.width = 1.5;
                target.dashed = true;
                target.points = {{level.startTime, static_cast<double>(e.price)},
                                 {level.endTime, static_cast<double>(e.price)}};
                target.label = "target " + SimReport::FormatMoney(static_cast<double>(e.price));
                money.lines.push_back(target);
            }
            continue;
        }
        SvgPlot::Marker marker;
        marker.x = e.time;
        marker.y = static_cast<double>(e.price);
        marker.color = PurchaseColour(e.purchase);
        marker.tooltip = std::string(PurchaseLabel(e.purchase)) + " for " +
                         SimReport::FormatMoney(static_cast<double>(e.price)) + " at " +
                         SimReport::FormatDuration(e.time);
        money.markers.push_back(marker);
    }
    // The target payment is left out of the legend because it gets no dot.
    for (SimPurchase kind : {SimPurchase::AddBall, SimPurchase::Merge, SimPurchase::AddRing,
                             SimPurchase::Income, SimPurchase::AddSystem})
        plot.markerLegend.push_back({PurchaseLabel(kind), PurchaseColour(kind)});
    plot.panels.push_back(std::move(money));
    plot.panels.push_back(std::move(income));
    return plot;
}

// One row per sample, with the events since the previous row folded into it. Both lists must be in
// time order, as a single index walks the events once; events later than a run's last sample
// appear in no row.
void SimCommand::WriteCsv(std::ostream& out, const std::vector<SimRunResult>& runs) {
    CsvWriter csv(out);
    csv.Row({"run", "seed", "time_s", "level", "level_id", "money", "income_per_min", "purchases", "bought"});
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const SimRunResult& run = runs[r];
        std::size_t next = 0; // the first event not yet written
        int purchases = 0;    // on the level, as the rows so far list them
        int rowLevel = 0;
        for (const SimSample& s : run.samples) {
            // The count starts again with a new level, here for a sample that shows the change and
            // below at the start event itself. Both are needed: purchases of the old level can
            // fall between two samples, be counted in the new level's first row, and are then
            // cleared by the start event.
            if (s.levelNumber != rowLevel) purchases = 0;
            rowLevel = s.levelNumber;
            std::string bought;
            // An event at exactly the sample's time belongs to this row. With samples at 2 and 4
            // s, an event at 2.0 s goes to the first and one at 2.1 s to the second.
            while (next < run.events.size() && run.events[next].time <= s.time) {
                const SimEvent& e = run.events[next++];
                std::string what;
                if (e.kind == SimEvent::Kind::LevelStart) purchases = 0;
                if (e.kind == SimEvent::Kind::Purchase) {
                    what = SimObservation::PurchaseName(e.purchase);
                    ++purchases;
                }
                if (e.kind == SimEvent::Kind::Advert) what = "advert:" + e.name;
                if (e.kind == SimEvent::Kind::Win) what = "win";
                if (e.kind == SimEvent::Kind::LevelStart) what = "start";
                // Event kinds without a text here are passed over; the index has already moved on,
                // so they do not hold up the loop. Several events in one row are joined by
                // semicolons, as in "win;start".
                if (what.empty()) continue;
                bought += (bought.empty() ? "" : ";") + what;
            }
            csv.Row({CsvWriter::Number(static_cast<long long>(r + 1)), std::to_string(run.seed),
                     CsvWriter::Number(s.time, 2), CsvWriter::Number(static_cast<long long>(s.levelNumber)),
                     CsvWriter::Number(static_cast<long long>(s.levelId)),
                     CsvWriter::Number(static_cast<long long>(s.money)),
                     CsvWriter::Number(s.incomePerMinute, 1),
                     CsvWriter::Number(static_cast<long long>(purchases)), bought});
        }
    }
}

// Registers the command and its options. The callback runs after this method has returned, so what
// it needs is held by shared pointers; line is captured by reference and must outlive the
// callback.
void SimCommand::Add(CommandLine& line) {
    auto options = std::make_shared<SimOptions>();
    auto command = std::make_shared<CLI::App*>(nullptr); // the command's own options, known once added
    CLI::App& sim = line.AddCommand(
        "sim", "let a bot play the real game headless at full speed and report", [&line, options, command] {
            const GameSessionOptions& common = line.SessionOptions();
            // The count tells whether an option was typed, which its value cannot: a default looks
            // the same as the same value given by hand.
            if (options->players > 0 &&
                ((*command)->count("--strategy") > 0 || (*command)->count("--runs") > 0)) {
                std::cerr << "orbitmerge: --players plays that many players of the player strategy; drop "
                             "--strategy and --runs\n";
                return CommandLine::kUsageExitCode;
            }
            if (!common.dataDir.empty()) {
                std::cerr << "orbitmerge: sim plays on an in-memory save and never uses a data directory; "
                             "drop --data-dir (remote values come from --remote-config FILE)\n";
                return CommandLine::kUsageExitCode;
            }
            // Works on a copy and adds the options shared by all commands. A worker takes the same
            // path, which is how the --seed, --remote-config, --ads and --window built by
            // WorkerArguments reach its bot.
            SimOptions run = *options;
            run.seed = common.seed;
            run.remoteConfig = common.remoteConfig;
            run.adsMode = common.adsMode;
            run.window = common.window;
            run.workerProgram = WorkerPool::ThisProgram();
            return Run(run, std::cout, std::cerr);
        });
    *command = &sim;
    SimOptions::AddTo(sim, *options);
}

// Builds the HTML page: medians over all runs in the table and chart, then the plot of the first
// run alone.
std::string SimCommand::Page(const SimReport& report, const SimOptions& options) {
    ReportPage page(std::string("Orbit Merge pacing: ") + SimOptions::StrategyName(options.strategy) +
                    " bot, boosters " + (options.boosters ? "on" : "off"));
    std::ostringstream intro;
    intro << report.runs().size() << " run" << (report.runs().size() == 1 ? "" : "s") << " from seed "
          << options.seed << ", remote values "
          << (options.remoteConfig.empty() ? "built in" : "from " + options.remoteConfig)
          << (report.runs().size() > 1 ? "; figures are medians, [min-max] over the runs." : ".");
    page.Paragraph(intro.str());
    page.Heading("Per level");
    // With a single run minimum, median and maximum coincide, so the range is shown only from two
    // runs on.
    const bool spread = report.runs().size() > 1;
    std::vector<std::vector<std::string>> rows;
    ReportPage::Chart chart{
        "Time to win and longest wait per level", "level", "minutes", false, true, {}, {}};
    ReportPage::Series time{"time to win", "#1f4e9c", false, {}}, wait{"longest wait", "#b2182b", true, {}};
    for (const SimLevelSummary& s : report.levels()) {
        // A level no run has won keeps its table row but gets no chart point, as a zero there
        // would read as an instant win.
        if (s.won == 0) {
            rows.push_back({std::to_string(s.levelNumber), std::to_string(s.levelId), "not won", "not won",
                            "not won", "not won"});
            continue;
        }
        int upgrades = 0;
        for (int k = 0; k < kSimUpgradeCount; ++k)
            upgrades += static_cast<int>(s.purchases[k]);
        rows.push_back({std::to_string(s.levelNumber), std::to_string(s.levelId),
                        SimReport::FormatSpread(s.timeToWin, spread),
                        SimReport::FormatSpread(s.longestWait, spread), std::to_string(upgrades),
                        SimReport::FormatMoney(s.moneyEarned)});
        // Times are in seconds and the chart's axis in minutes: a median of 90 s is drawn at 1.5.
        time.points.push_back({s.levelNumber, s.timeToWin.median / 60});
        wait.points.push_back({s.levelNumber, s.longestWait.median / 60});
    }
    page.Table({"level", "id", "time to win", "longest wait", "upgrades bought", "earned"}, rows);
    chart.series = {time, wait};
    page.Figure(ReportPage::LineChart(chart),
                "The longest wait is the longest stretch of a level without a purchase.");
    if (!report.runs().empty()) {
        page.Heading("Money and income");
        page.Figure(Plot(report.runs().front(), options, static_cast<int>(report.runs().size())).Render(),
                    "The first run; its longest wait of each level shaded.");
    }
    return page.Render();
}

// Returns 0 when all went well, 1 when a run ended in an error or the pacing check failed, and 2
// when a file or the event store could not be used or the worker could not write its result.
int SimCommand::Run(const SimOptions& options, std::ostream& out, std::ostream& err) {
    // A worker plays one run and puts nothing but its JSON on out, since FromWorker parses that
    // text; messages go to err. A failed write gives 2, which the parent reports as the run's
    // error.
    if (options.worker) {
        orbit::Debug::SetMinimumLevel(orbit::LogLevel::Warning);
        SimBot bot(options, options.seed, &err);
        out << SimReport::RunToJson(bot.Play());
        out.flush();
        return out ? 0 : 2;
    }
    // The expected report is read first: a typo in its path must not cost a whole run.
    SimReport expected;
    if (!options.expectPath.empty()) {
        const orbit::platform::InputFile::Read read =
            orbit::platform::InputFile::ReadAll(options.expectPath, SimReport::kMaxFileBytes);
        // Holds the reading error, if there is one; parsing is then skipped and cannot overwrite
        // it.
        std::string error = read.error;
        if (!read.ok || !SimReport::FromJson(read.text, expected, error)) {
            err << "orbitmerge: cannot read the expected report " << options.expectPath
                << (error.empty() ? "" : ": " + error) << "\n";
            return 2;
        }
    }
    orbit::Debug::SetMinimumLevel(orbit::LogLevel::Warning); // the game's info lines would drown the table
    EventStore events;                                       // made before the workers write into it at once
    std::string problem;
    if (!options.eventsPath.empty() && !events.Open(options.eventsPath, problem)) {
        err << "orbitmerge: cannot use the event store " << options.eventsPath << ": " << problem << "\n";
        return 2;
    }
    // The progress line redraws itself with control codes, which would only clutter a log, so it
    // needs a terminal on stderr as well as the option.
    const bool terminal = options.progress && isatty(STDERR_FILENO) == 1;
    const SimReport report(options, Play(options, &err, terminal));
    report.WriteTable(out);
    if (!options.eventsPath.empty())
        out << "sim: " << events.Count() << " events in " << options.eventsPath << " (orbitmerge report --db "
            << options.eventsPath << ")\n";
    // The table is sent out before the files are written, so a failure there does not hold it
    // back.
    out.flush();

    int code = 0;
    for (const SimRunResult& run : report.runs())
        if (run.stop.rfind("error", 0) == 0) code = 1;
    // Each output is tried even after another has failed. A failed write sets 2 over an earlier 1,
    // while the pacing check further down sets 1 only if nothing went wrong before.
    if (!options.reportPath.empty() && !WriteFile(options.reportPath, report.ToJson(), err)) code = 2;
    if (!options.csvPath.empty()) {
        std::ostringstream csv;
        WriteCsv(csv, report.runs());
        if (!WriteFile(options.csvPath, csv.str(), err)) code = 2;
    }
    // With no runs there is no first run to draw, and front() on an empty vector is undefined.
    if (!options.plotPath.empty() && !report.runs().empty()) {
        const SvgPlot plot = Plot(report.runs().front(), options, static_cast<int>(report.runs().size()));
        if (!WriteFile(options.plotPath, plot.Render(), err)) code = 2;
    }
    if (!options.htmlPath.empty() && !WriteFile(options.htmlPath, Page(report, options), err)) code = 2;
    if (!options.expectPath.empty()) {
        // The tolerance is a fraction: 0.1 is printed as 10 %.
        const std::vector<std::string> failures = SimReport::Compare(expected, report, options.tolerance);
        for (const std::string& failure : failures)
            err << "pacing check: " << failure << "\n";
        if (failures.empty())
            out << "pacing check: every time to win within " << options.tolerance * 100.0 << " % of "
                << options.expectPath << "\n";
        else if (code == 0)
            code = 1;
    }
    return code;
}
