// One save of the game state: one transaction writing ten keys to save.db in a fresh directory
// (WAL, synchronous FULL, checkpoint after the save). Each repetition times one save, so the
// median and p99 below are those of single saves. The directory comes from TMPDIR (else /tmp):
// point it at the disk you care about.
//
//   BM_SaveGameState    until the save is on disk (acknowledged by the save writer)
//   BM_SaveFrameThread  what the frame thread spends on it: the transaction, the hand-over to the
//                       writer and the frame's look at the writer's news; saves one a frame apart
//                       (arg: ms between saves), so the writer is busy with earlier ones meanwhile
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/Database.h"
#include "platform/SaveTransaction.h"

namespace {
namespace fs = std::filesystem;
using orbit::platform::Database;
using orbit::platform::SaveTransaction;

// The shape of a real save: money, the button levels and the ball-system records.
const char* const kKeys[] = {"Currency",         "ButtonLevel0",  "ButtonLevel1",    "ButtonLevel2",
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
                _db->SetSetting(kKeys[i], round + i);
            else
                _db->SetRecord(kKeys[i],
                               "{\"ballLevels\":[1,2,3,4,5,0,0," + std::to_string(round % 6) + "]}");
        }
        return save.Commit();
    }
    void WaitUntilOnDisk() { _db->WaitForSave(_db->LastSave()); }
    bool AllOnDisk() {
        _db->WaitForWriter();
        return _db->IsAcknowledged(_db->LastSave());
    }
    void AfterFrame() { _db->AfterFrame(); }
    bool Persistent() const { return _db->IsPersistent(); }

private:
    fs::path _dir;
    std::unique_ptr<Database> _db;
};

constexpr int kSaves = 1000; // repetitions: one save each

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
        fixture.WaitUntilOnDisk();
        const auto end = std::chrono::steady_clock::now();
        if (!saved) state.SkipWithError("save failed");
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    if (!fixture.AllOnDisk()) state.SkipWithError("a save did not reach the disk");
}

void BM_SaveFrameThread(benchmark::State& state) {
    static SaveFixture fixture(true); // the game's setting
    if (!fixture.Persistent()) {
        state.SkipWithError("no writable temp directory");
        return;
    }
    static int round = 0;
    const auto frameGap = std::chrono::milliseconds(state.range(0));
    for (auto _ : state) {
        std::this_thread::sleep_for(frameGap); // the rest of the frame; the writer works meanwhile
        const auto start = std::chrono::steady_clock::now();
        const bool saved = fixture.Save(++round);
        fixture.AfterFrame();
        const auto end = std::chrono::steady_clock::now();
        if (!saved) state.SkipWithError("save failed");
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    // Only after the last one: a wait in between would leave the writer idle at every save.
    static int repetitions = 0;
    if (++repetitions % kSaves == 0 && !fixture.AllOnDisk())
        state.SkipWithError("a save did not reach the disk");
}

// One save per repetition, so the statistics are over single saves.
void OneSavePerRepetition(benchmark::internal::Benchmark* b) {
    b->UseManualTime()
        ->Iterations(1)
        ->Repetitions(kSaves)
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMicrosecond)
        ->ComputeStatistics("p99", [](const std::vector<double>& v) { return Percentile(v, 0.99); })
        ->ComputeStatistics("max", [](const std::vector<double>& v) { return Percentile(v, 1.0); });
}

BENCHMARK(BM_SaveFrameThread)->ArgName("msBetweenSaves")->Arg(0)->Arg(4)->Apply(OneSavePerRepetition);
BENCHMARK(BM_SaveGameState)->ArgName("checkpoint")->Arg(1)->Arg(0)->Apply(OneSavePerRepetition);

} // namespace

BENCHMARK_MAIN();
