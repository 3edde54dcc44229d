#pragma once
// Writes the game's saves to save.db off the frame thread. It owns its own connection to the file
// and applies each batch it is handed as one transaction (WAL, synchronous FULL, then a passive
// checkpoint), so a kill leaves the file at the end of one batch, never inside one. At most one
// batch is in flight; what is handed over meanwhile waits merged into one queued batch.
//
// A batch that fails (disk full, file locked) is kept: it is merged under the next batch and
// retried with it, so nothing handed over is dropped while saves fail.
//
// The browser build has no threads: there the writer commits each batch inside Hand().
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/SaveBatch.h"

struct sqlite3;
struct sqlite3_stmt;

namespace orbit::platform {

class SaveWriter {
public:
#ifdef __EMSCRIPTEN__
    static constexpr bool kThreadsAvailable = false;
#else
    static constexpr bool kThreadsAvailable = true;
#endif

    struct Failure {
        int code = 0;           // SQLite's extended result code
        int systemErrno = 0;    // what the OS said, when known
        std::uint64_t save = 0; // the newest save of the batch that failed
    };
    // What finished since the last Take().
    struct News {
        std::uint64_t durableThrough = 0; // every save up to this number is on disk
        int commits = 0;                  // batches committed
        std::optional<Failure> failure;   // the latest batch that failed
        bool lastSucceeded = false;       // the latest finished batch committed
    };

    // Takes over `file` (an open connection with our schema). `syncMainFileOnce`: the main file
    // was made without syncing; the first commit checkpoints it whatever `checkpointAfterSave` says.
    SaveWriter(sqlite3* file, bool checkpointAfterSave, bool syncMainFileOnce, bool threaded);
    // Finishes what was handed over, then closes the connection.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    void Hand(SaveBatch batch);
    News Take();
    // Take() unless the writer holds its lock right now: a frame never waits for news.
    std::optional<News> TryTake();
    // Blocks until nothing is queued or in flight; a failed batch kept for retry stays kept.
    void WaitIdle();
    // Blocks until save number `save` is on disk or the writer is idle.
    void WaitFor(std::uint64_t save);
    // Hands a failed batch over once more at once (the last chance before closing).
    void RetryNow();
    // Forgets a failed batch (its changes are given up).
    void DropRetry();
    bool HasRetry();
    // The writer's connection, for backups and checks: only while the writer is idle.
    sqlite3* Handle() {
        return _file;
    }

private:
    enum Stmt {
        SetSettingStmt,
        DeleteSettingStmt,
        ClearSettingsStmt,
        SetRecordStmt,
        DeleteRecordStmt,
        ClearRecordsStmt,
        PutEventStmt,
        DeleteEventStmt,
        SetInstallStmt,
        BeginStmt,
        CommitStmt,
        RollbackStmt,
        StmtCount
    };

    void Run();
    void Drain(std::unique_lock<std::mutex>& lock);
    bool Apply(const SaveBatch& batch, Failure& failure);
    bool Step(Stmt which, const std::string* key, const std::int64_t* number, const std::string* text);
    bool StepEvent(std::int64_t id, const std::optional<std::string>& line);
    void Finish(SaveBatch& batch, bool committed, const Failure& failure);
    News TakeLocked();

    sqlite3* _file;                       // touched by the writer only, or while it is idle
    sqlite3_stmt* _stmts[StmtCount] = {}; //
    bool _checkpointAfterSave;            //
    bool _mainFileUnsynced;               // the next checkpoint syncs the main file

    std::mutex _mutex;                 // guards everything below
    std::condition_variable _wake;     // a batch was queued, or the writer is stopping
    std::condition_variable _finished; // a batch finished
    std::optional<SaveBatch> _queued;  //
    std::optional<SaveBatch> _retry;   // failed, waiting for the next batch
    bool _busy = false;                // a batch is in flight
    bool _stopping = false;            //
    News _news;                        //
    std::thread _thread;               // not started without threads
};

} // namespace orbit::platform
