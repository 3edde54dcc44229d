/*
 * Commits save batches to SQLite, one transaction each. Hand() puts a batch into the single
 * _queued slot under _mutex and wakes the thread in Run(), or calls Drain() itself when no thread
 * was started. Drain() takes the batch out, lets Apply() write it with the lock released, then has
 * Finish() record the outcome in _news or keep the batch for another try. The waiting calls sleep
 * on _finished, which is signalled after each batch.
 */
#include "platform/SaveWriter.h"

#include <sqlite3.h>

namespace orbit::platform {
namespace {
// Indexed by Stmt, so the order must match that enum. ?1 is the key or id, ?2 the value. BEGIN
// IMMEDIATE takes the write lock up front, so a locked file fails before anything is changed.
const char* const kStatementText[] = {
    "INSERT INTO settings(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
    "DELETE FROM settings WHERE key = ?1",
    "DELETE FROM settings",
    "INSERT INTO records(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
    "DELETE FROM records WHERE key = ?1",
    "DELETE FROM records",
    "INSERT OR REPLACE INTO events(id, line) VALUES(?1, ?2)",
    "DELETE FROM events WHERE id = ?1",
    "INSERT INTO install(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
    "BEGIN IMMEDIATE",
    "COMMIT",
    "ROLLBACK",
};
} // namespace

SaveWriter::SaveWriter(sqlite3* file, bool checkpointAfterSave, bool syncMainFileOnce, bool threaded)
    : _file(file), _checkpointAfterSave(checkpointAfterSave), _mainFileUnsynced(syncMainFileOnce) {
    // A statement that cannot be prepared stays null; every batch then fails and says why.
    for (int i = 0; i < StmtCount; ++i)
        sqlite3_prepare_v3(_file, kStatementText[i], -1, SQLITE_PREPARE_PERSISTENT, &_stmts[i], nullptr);
#ifndef __EMSCRIPTEN__
    // Started last, because Run() may use the prepared statements at once.
    if (threaded) _thread = std::thread([this] { Run(); });
#else
    (void)threaded; // no threads in the browser: Hand() commits
#endif
}

SaveWriter::~SaveWriter() {
    {
        std::lock_guard lock(_mutex);
        // Set under the lock, so the writer cannot miss it between testing its condition and going
        // to sleep.
        _stopping = true;
    }
    _wake.notify_one();
    // Run() writes a queued batch before it returns, but a batch in _retry is not tried again
    // here. Joining first also ensures that nobody uses the statements finalized below.
    if (_thread.joinable()) _thread.join();
    for (sqlite3_stmt* stmt : _stmts)
        sqlite3_finalize(stmt);
    sqlite3_close_v2(_file);
}

void SaveWriter::Hand(SaveBatch batch) {
    std::unique_lock lock(_mutex);
    // The failed batch is older, so the new one is merged over it and wins where both touch a key.
    // _retry is emptied before _queued is filled, and Finish() fills it only when nothing is
    // queued, so the two never hold a batch at once.
    if (_retry) {
        _retry->Merge(std::move(batch));
        batch = std::move(*_retry);
        _retry.reset();
    }
    if (_queued)
        _queued->Merge(std::move(batch));
    else
        _queued = std::move(batch);
    if (_thread.joinable())
        _wake.notify_one();
    else
        Drain(lock);
}

SaveWriter::News SaveWriter::Take() {
    std::lock_guard lock(_mutex);
    return TakeLocked();
}

std::optional<SaveWriter::News> SaveWriter::TryTake() {
    std::unique_lock lock(_mutex, std::try_to_lock);
    if (!lock) return std::nullopt;
    return TakeLocked();
}

SaveWriter::News SaveWriter::TakeLocked() {
    // Only the count and the failure are cleared. durableThrough stays, since WaitFor() compares
    // against it: after two commits one Take() reports 2, the next 0, both with the same
    // durableThrough.
    News news = _news;
    _news.commits = 0;
    _news.failure.reset();
    return news;
}

void SaveWriter::WaitIdle() {
    std::unique_lock lock(_mutex);
    // _busy is tested as well, because Drain() empties _queued before the batch is written.
    _finished.wait(lock, [this] { return !_queued && !_busy; });
}

void SaveWriter::WaitFor(std::uint64_t save) {
    std::unique_lock lock(_mutex);
    // The idle test ends the wait when the save failed and sits in _retry, so returning does not
    // prove that it is on disk.
    _finished.wait(lock, [&] { return _news.durableThrough >= save || (!_queued && !_busy); });
}

void SaveWriter::RetryNow() {
    std::unique_lock lock(_mutex);
    if (!_retry) return;
    SaveBatch batch = std::move(*_retry);
    _retry.reset();
    // Hand() locks the same mutex, which is not recursive; keeping it here would deadlock.
    lock.unlock();
    Hand(std::move(batch));
}

void SaveWriter::DropRetry() {
    std::lock_guard lock(_mutex);
    _retry.reset();
}

bool SaveWriter::HasRetry() {
    std::lock_guard lock(_mutex);
    return _retry.has_value();
}

void SaveWriter::Run() {
    std::unique_lock lock(_mutex);
    while (true) {
        _wake.wait(lock, [this] { return _queued || _stopping; });
        // _queued is tested before leaving, so a stop request with a batch waiting still writes
        // it.
        if (!_queued) return; // stopping with nothing left to write
        Drain(lock);
    }
}

// Writes queued batches until none is left. The lock is held except around the file's work.
void SaveWriter::Drain(std::unique_lock<std::mutex>& lock) {
    while (_queued) {
        SaveBatch batch = std::move(*_queued);
        _queued.reset();
        // Set in the same locked stretch that empties _queued, so a waiter never sees the writer
        // as idle between the two.
        _busy = true;
        lock.unlock();
        Failure failure;
        const bool committed = Apply(batch, failure);
        lock.lock();
        _busy = false;
        Finish(batch, committed, failure);
        _finished.notify_all();
        lock.unlock();
        batch = {}; // freed outside the lock
        lock.lock();
    }
}

// May move from the batch, and needs the lock held. If save 7 fails while 8 is queued, 7 goes
// under 8 and Drain() writes both in one transaction on its next turn.
void SaveWriter::Finish(SaveBatch& batch, bool committed, const Failure& failure) {
    _news.lastSucceeded = committed;
    if (committed) {
        _news.durableThrough = batch.lastSave;
        ++_news.commits;
        return;
    }
    _news.failure = failure;
    // Kept: under the batch queued meanwhile (tried at once), else under the next one handed over.
    if (_queued) {
        batch.Merge(std::move(*_queued));
        _queued = std::move(batch);
    } else {
        _retry = std::move(batch);
    }
}

// Runs one statement with the parameters that are not null. The number and the text share ?2, so
// pass at most one of them. SQLITE_STATIC means SQLite keeps no copy: the strings must live until
// the bindings are cleared. SQLITE_DONE is the success code because none of these statements
// returns rows.
bool SaveWriter::Step(Stmt which, const std::string* key, const std::int64_t* number,
                      const std::string* text) {
    sqlite3_stmt* stmt = _stmts[which];
    if (!stmt) return false;
    if (key) sqlite3_bind_text(stmt, 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
    if (number) sqlite3_bind_int64(stmt, 2, *number);
    if (text) sqlite3_bind_text(stmt, 2, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
    const bool done = sqlite3_step(stmt) == SQLITE_DONE;
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return done;
}

bool SaveWriter::StepEvent(std::int64_t id, const std::optional<std::string>& line) {
    sqlite3_stmt* stmt = _stmts[line ? PutEventStmt : DeleteEventStmt];
    if (!stmt) return false;
    sqlite3_bind_int64(stmt, 1, id);
    if (line) sqlite3_bind_text(stmt, 2, line->data(), static_cast<int>(line->size()), SQLITE_STATIC);
    const bool done = sqlite3_step(stmt) == SQLITE_DONE;
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return done;
}

// Clears run before the writes, so values set in the same batch survive them. An entry without a
// value deletes its key. After the first failure ok skips all the remaining steps, the commit
// included.
bool SaveWriter::Apply(const SaveBatch& batch, Failure& failure) {
    bool ok = Step(BeginStmt, nullptr, nullptr, nullptr);
    if (ok && batch.clearSettings) ok = Step(ClearSettingsStmt, nullptr, nullptr, nullptr);
    if (ok && batch.clearRecords) ok = Step(ClearRecordsStmt, nullptr, nullptr, nullptr);
    for (auto it = batch.settings.begin(); ok && it != batch.settings.end(); ++it)
        ok = it->second ? Step(SetSettingStmt, &it->first, &*it->second, nullptr)
                        : Step(DeleteSettingStmt, &it->first, nullptr, nullptr);
    for (auto it = batch.records.begin(); ok && it != batch.records.end(); ++it)
        ok = it->second ? Step(SetRecordStmt, &it->first, nullptr, &*it->second)
                        : Step(DeleteRecordStmt, &it->first, nullptr, nullptr);
    for (auto it = batch.events.begin(); ok && it != batch.events.end(); ++it)
        ok = StepEvent(it->first, it->second);
    for (auto it = batch.install.begin(); ok && it != batch.install.end(); ++it)
        ok = Step(SetInstallStmt, &it->first, nullptr, &it->second);
    if (ok) ok = Step(CommitStmt, nullptr, nullptr, nullptr);
    if (!ok) {
        // Read before the rollback, since a later call on the connection can replace the error.
        failure = {sqlite3_extended_errcode(_file), sqlite3_system_errno(_file), batch.lastSave};
        // Autocommit is on when BEGIN failed or SQLite has already rolled back by itself; there is
        // then no transaction to roll back.
        if (!sqlite3_get_autocommit(_file)) Step(RollbackStmt, nullptr, nullptr, nullptr);
        return false;
    }
    if (_checkpointAfterSave || _mainFileUnsynced) {
        int logFrames = 0, copiedFrames = 0;
        // A passive checkpoint does not wait for readers and may copy only part of the log. With 9
        // of 12 frames copied the flag stays set and the next commit tries again. The result does
        // not change the return value, as the transaction is already committed.
        if (sqlite3_wal_checkpoint_v2(_file, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copiedFrames) ==
                SQLITE_OK &&
            copiedFrames == logFrames)
            _mainFileUnsynced = false;
    }
    return true;
}

} // namespace orbit::platform
