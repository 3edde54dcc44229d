#pragma once
// `orbitmerge sim`: K runs of a bot on the real game, then the table on standard output and, when
// asked, the JSON report, the CSV time series, the SVG plot and the pacing check against a stored
// report. A progress line goes to standard error only when it is a terminal.
#include <ostream>
#include <vector>

#include "app/core/sim/SimOptions.h"
#include "app/core/sim/SimReport.h"
#include "app/core/sim/SvgPlot.h"
#include "app/core/sim/WorkerPool.h"

class CommandLine;

class SimCommand {
public:
    // Adds `sim` with its options to the command line.
    static void Add(CommandLine& line);

    // Exit code: 0; 1 when the pacing check failed or a run could not read the game; 2 when an
    // output or the expected report cannot be written or read.
    static int Run(const SimOptions& options, std::ostream& out, std::ostream& err);

    // Plays the runs (seeds options.seed ..) without writing anything: J at a time on threads of
    // this process, or in worker processes of options.workerProgram (--isolate). The results are the
    // same either way; the games' messages go to `messages` in the order of the runs.
    static std::vector<SimRunResult> Play(const SimOptions& options, std::ostream* messages,
                                          bool showProgress);
    // The games at a time for `tasks` runs: 1 means one after the other on this thread.
    static int Jobs(const SimOptions& options, int tasks);
    // What a worker is started with to play one run with `seed`, and what its output gives back
    // (a run stopped with "error: ..." when it gave none).
    static WorkerPool::Arguments WorkerArguments(const SimOptions& options, std::uint64_t seed);
    static SimRunResult FromWorker(const WorkerPool::Outcome& outcome, std::uint64_t seed);

    static SvgPlot Plot(const SimRunResult& run, const SimOptions& options, int runCount);
    static void WriteCsv(std::ostream& out, const std::vector<SimRunResult>& runs);
    // The --html page: the figures per level, time to win and longest wait per level, the plot.
    static std::string Page(const SimReport& report, const SimOptions& options);

private:
    static std::vector<SimRunResult> PlayInWorkers(const SimOptions& options, bool showProgress);
    static std::vector<SimRunResult> PlayOnThreads(const SimOptions& options, int threads,
                                                   std::ostream* messages, bool showProgress);
};
