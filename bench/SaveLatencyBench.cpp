// Latency of one save of the game state: one transaction writing ten keys to save.db in a fresh
// directory (WAL, synchronous FULL, checkpoint after the save). Each repetition times one save, so
// the median and p99 below are those of single saves. The directory comes from TMPDIR (else /tmp):
// point it at the disk you care about.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Database.h"
#include "platform/SaveTransaction.h"

namespace {
namespace fs = std::filesystem;
using orbit::platform::Database;
using orbit::platform::SaveTransaction;

// The shape of a real save: money, the button levels and the ball-system records.
const char* const Keys[] = {"Currency",         "ButtonLevel0",  "ButtonLevel1",    "ButtonLevel2",
                            "ButtonLevel3",     "LevelIndexKey", "BallSystemCount", "BallStats0",
                            "BallCircleStats0", "BallStats1"};

class SaveFixture {
public:
    explicit SaveFixture(bool checkpointAfterSave) {
        std::string pattern = (fs::temp_directory_path() / "orbit-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) _dir = pattern;
        orbit::platform::DatabaseOptions options;
        options.checkpointAfterSave = checkpointAfterSave;
        _db = Database::Open(_dir, options);
    }
    ~SaveFixture() {
        _db.reset();
        std::error_code ec;
        fs::remove_all(_dir, ec);
    }
    bool Save(int round) {
        SaveTransaction save(*_db);
        for (int i = 0; i < 10; ++i) {
            if (i < 6)
                _db->SetSetting(Keys[i], round + i);
            else
                _db->SetRecord(Keys[i], "{\"ballLevels\":[1,2,3,4,5,0,0," + std::to_string(round % 6) + "]}");
        }
        return save.Commit();
    }
    bool Persistent() const { return _db->IsPersistent(); }

private:
    fs::path _dir;
    std::unique_ptr<Database> _db;
};

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

void BM_SaveGameState(benchmark::State& state) {
    // One file for every repetition, as in a play session. Arg 1: the game's setting (each save also
    // checkpointed into the main file); arg 0: the log alone, to show what the checkpoint costs.
    static SaveFixture withCheckpoint(true);
    static SaveFixture logOnly(false);
    SaveFixture& fixture = state.range(0) ? withCheckpoint : logOnly;
    if (!fixture.Persistent()) {
        state.SkipWithError("no writable temp directory");
        return;
    }
    static int round = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool saved = fixture.Save(++round);
        const auto end = std::chrono::steady_clock::now();
        if (!saved) state.SkipWithError("save failed");
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}

BENCHMARK(BM_SaveGameState)
    ->ArgName("checkpoint")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(1000)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("p99", [](const std::vector<double>& v) { return Percentile(v, 0.99); })
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return Percentile(v, 1.0); });

} // namespace

BENCHMARK_MAIN();
