// How long the tuner takes for the figure of its README: levels 1-3 to 10, 20 and 30 minutes from
// the built-in values, with as many worker processes as cores. Reports the wall time, the
// evaluations and whether every level landed on its target (1: yes).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <sstream>

#include "app/core/sim/WorkerPool.h"
#include "app/core/tune/TuneCommand.h"

namespace {

void BM_TuneThreeLevels(benchmark::State& state) {
    // The workers are the program built beside this one.
    const std::filesystem::path program =
        std::filesystem::path(WorkerPool::ThisProgram()).parent_path().parent_path() / "app" / "orbitmerge";
    if (!std::filesystem::exists(program)) {
        state.SkipWithError("no app/orbitmerge beside bench/");
        return;
    }
    TuneOptions options;
    options.targets = {{1, 600}, {2, 1200}, {3, 1800}};
    options.outPath = (std::filesystem::temp_directory_path() / "orbit-tune-bench.json").string();
    options.progress = false;
    options.workerProgram = program.string();
    double wall = 0;
    int code = -1;
    std::string out;
    for (auto _ : state) {
        std::ostringstream text, err;
        const auto start = std::chrono::steady_clock::now();
        code = TuneCommand::Run(options, text, err);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        out = text.str();
    }
    const std::size_t at = out.find(" after ", out.find("tune: "));
    state.counters["wall_s"] = wall / static_cast<double>(state.iterations());
    state.counters["evaluations"] = at == std::string::npos ? 0.0 : std::stod(out.substr(at + 7));
    state.counters["on_target"] = code == 0 ? 1.0 : 0.0;
    state.counters["jobs"] = WorkerPool::Cores();
}
BENCHMARK(BM_TuneThreeLevels)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
BENCHMARK_MAIN();
