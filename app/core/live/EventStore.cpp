/*
 * Keeps analytics events and the per-install rate buckets in one SQLite file, through the single
 * connection _db that Open has to set up first. Add runs a batch in one write transaction:
 * TakeRate spends the installs' tokens, then the events go in through kInsertText, and a refusal
 * or error at either stage rolls both back. Each reads the rows back install by install, an order
 * LiveReport::Read depends on.
 */
#include "app/core/live/EventStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace {
// Run at every Open, so each statement is IF NOT EXISTS and leaves a filled store as it is.
// events_by_install matches the sort in Each, and install_rates_by_time serves the cleanup at the
// end of TakeRate.
const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS events("
    "seq INTEGER PRIMARY KEY AUTOINCREMENT, event_id TEXT NOT NULL UNIQUE, install_id TEXT NOT NULL, "
    "session_id TEXT NOT NULL, session_number INTEGER NOT NULL, event_number INTEGER NOT NULL, "
    "name TEXT NOT NULL, level INTEGER NOT NULL, params TEXT NOT NULL, game_seconds REAL NOT NULL, "
    "client_ms INTEGER NOT NULL, received_ms INTEGER NOT NULL, app_version TEXT NOT NULL, "
    "platform TEXT NOT NULL, remote_id TEXT NOT NULL, variant TEXT NOT NULL, source TEXT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS events_by_install ON events(install_id, session_number, event_number);"
    "CREATE TABLE IF NOT EXISTS install_rates(install_id TEXT PRIMARY KEY, tokens REAL NOT NULL, "
    "updated_ms INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS install_rates_by_time ON install_rates(updated_ms);";

// The placeholder numbers are the bind indexes used in Add, so the two change together. OR IGNORE
// turns a repeated event_id into a skipped row instead of an error, so a client may resend a
// batch.
const char* const kInsertText =
    "INSERT OR IGNORE INTO events(event_id, install_id, session_id, session_number, event_number, name, "
    "level, params, game_seconds, client_ms, received_ms, app_version, platform, remote_id, variant, source) "
    "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16)";

// SQLITE_STATIC makes SQLite keep the pointer rather than a copy: the string must stay alive and
// unchanged until the statement has been stepped. Callers pass strings of the batch or keys of a
// local map, never temporaries.
void Bind(sqlite3_stmt* stmt, int index, const std::string& text) {
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

// The text is fetched before its byte count, because the count refers to the form the last
// conversion left. A NULL column gives an empty string.
std::string Column(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
}
} // namespace

bool EventStore::Open(const std::string& path, std::string& problem) {
    // NOFOLLOW refuses a path that is a symbolic link. A failed open usually still leaves a
    // handle, which carries the error text and is closed by the destructor.
    if (sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                        nullptr) != SQLITE_OK) {
        problem = _db ? sqlite3_errmsg(_db) : "out of memory";
        return false;
    }
    // Set before the setup below, which may itself have to wait for another collector's lock.
    sqlite3_busy_timeout(_db, kBusyTimeoutMs);
    char* error = nullptr;
    const std::string setup = std::string("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;") + kSchema;
    if (sqlite3_exec(_db, setup.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        problem = error ? error : sqlite3_errmsg(_db);
        sqlite3_free(error);
        return false;
    }
    // Preparing compiles the insert against the real tables without running it, so a missing
    // column shows up here and not at the first batch.
    sqlite3_stmt* check = nullptr;
    // A file of someone else's with a table of our name but other columns.
    if (sqlite3_prepare_v2(_db, kInsertText, -1, &check, nullptr) != SQLITE_OK) {
        problem = std::string("not an event store of this game (") + sqlite3_errmsg(_db) + ")";
        return false;
    }
    sqlite3_finalize(check);
    return true;
}

EventStore::~EventStore() {
    // Closing a null handle does nothing, so a store that was never opened can be destroyed too.
    sqlite3_close_v2(_db);
}

// Works in two passes so that nothing is written unless every install can pay: the first refills
// each bucket in memory and finds the longest wait, the second stores the reduced buckets. Relies
// on Add's transaction to keep other writers out between them.
int EventStore::TakeRate(const std::vector<StoredEvent>& events, std::int64_t nowMs,
                         const InstallRateLimiter& limiter) {
    std::map<std::string, int> counts;
    // Events are counted before duplicates are known, so a resent event costs a token again.
    for (const StoredEvent& e : events)
        ++counts[e.installId];
    sqlite3_stmt* read = nullptr;
    sqlite3_stmt* write = nullptr;
    bool ok = sqlite3_prepare_v2(_db, "SELECT tokens, updated_ms FROM install_rates WHERE install_id = ?1",
                                 -1, &read, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(_db,
                                 "INSERT OR REPLACE INTO install_rates(install_id, tokens, updated_ms) "
                                 "VALUES(?1, ?2, ?3)",
                                 -1, &write, nullptr) == SQLITE_OK;
    std::map<std::string, InstallRateLimiter::Bucket> buckets;
    double wait = 0;
    for (auto it = counts.begin(); ok && it != counts.end(); ++it) {
        Bind(read, 1, it->first);
        std::optional<InstallRateLimiter::Bucket> kept;
        const int rc = sqlite3_step(read);
        if (rc == SQLITE_ROW) kept = {sqlite3_column_double(read, 0), sqlite3_column_int64(read, 1)};
        ok = rc == SQLITE_ROW || rc == SQLITE_DONE;
        // The statement must be reset before the next install can be bound to it.
        sqlite3_reset(read);
        buckets[it->first] = limiter.Refill(kept, nowMs);
        wait = std::max(wait, limiter.Wait(buckets[it->first], it->second));
    }
    for (auto it = buckets.begin(); ok && wait == 0 && it != buckets.end(); ++it) {
        Bind(write, 1, it->first);
        // Wait lets a batch larger than the burst go from a full bucket, so the subtraction can
        // fall below zero: 5000 tokens less 6000 events is stored as 0.
        sqlite3_bind_double(write, 2, std::max(0.0, it->second.tokens - counts[it->first]));
        sqlite3_bind_int64(write, 3, it->second.updatedMs);
        ok = sqlite3_step(write) == SQLITE_DONE;
        sqlite3_reset(write);
    }
    sqlite3_finalize(read);
    sqlite3_finalize(write);
    if (!ok) return -1;
    // Rounded up to whole seconds and at least 1, since 0 would mean taken: a wait of 0.02 s
    // becomes 1.
    if (wait > 0) return std::max(1, static_cast<int>(std::ceil(wait)));
    sqlite3_stmt* forget = nullptr;
    ok = sqlite3_prepare_v2(_db, "DELETE FROM install_rates WHERE updated_ms < ?1", -1, &forget, nullptr) ==
         SQLITE_OK;
    if (ok) {
        // With a burst of 5000 at 50 per second this drops buckets untouched for more than 100 s;
        // Refill gives an unknown install the same full bucket.
        sqlite3_bind_int64(forget, 1, nowMs - limiter.FullAfterMs());
        ok = sqlite3_step(forget) == SQLITE_DONE;
    }
    sqlite3_finalize(forget);
    return ok ? 0 : -1;
}

EventStore::Added EventStore::Add(const std::vector<StoredEvent>& events, std::int64_t receivedMs,
                                  const std::string& source, const InstallRateLimiter* limiter) {
    Added added;
    // IMMEDIATE takes the write lock at the start, so no other collector can change a bucket
    // between TakeRate's read and its write.
    if (sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return added;
    if (limiter) {
        const int wait = TakeRate(events, receivedMs, *limiter);
        if (wait != 0) {
            sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
            // A store failure (-1) becomes 0 here, which is how the caller tells it from a bucket
            // that is short.
            added.retryAfter = std::max(wait, 0);
            return added;
        }
    }
    sqlite3_stmt* stmt = nullptr;
    bool ok = sqlite3_prepare_v2(_db, kInsertText, -1, &stmt, nullptr) == SQLITE_OK;
    for (std::size_t i = 0; ok && i < events.size(); ++i) {
        const StoredEvent& e = events[i];
        Bind(stmt, 1, e.eventId);
        Bind(stmt, 2, e.installId);
        Bind(stmt, 3, e.sessionId);
        sqlite3_bind_int64(stmt, 4, e.sessionNumber);
        sqlite3_bind_int64(stmt, 5, e.eventNumber);
        Bind(stmt, 6, e.name);
        sqlite3_bind_int64(stmt, 7, e.level);
        Bind(stmt, 8, e.params);
        sqlite3_bind_double(stmt, 9, e.gameSeconds);
        sqlite3_bind_int64(stmt, 10, e.clientMs);
        sqlite3_bind_int64(stmt, 11, receivedMs);
        Bind(stmt, 12, e.appVersion);
        Bind(stmt, 13, e.platform);
        Bind(stmt, 14, e.remoteId);
        Bind(stmt, 15, e.variant);
        Bind(stmt, 16, source);
        ok = sqlite3_step(stmt) == SQLITE_DONE;
        // An ignored insert also ends in SQLITE_DONE; only the change count, 1 or 0, tells a new
        // event from a repeat.
        if (ok) (sqlite3_changes(_db) == 1 ? added.inserted : added.duplicates) += 1;
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    if (ok && sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
        added.ok = true;
        return added;
    }
    sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    // A fresh value, because the counts gathered so far describe rows that were just rolled back.
    return Added{};
}

bool EventStore::Each(const std::function<void(const Row&)>& visit, std::string& problem) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(
            _db,
            "SELECT event_id, install_id, session_id, session_number, event_number, name, level, "
            "params, game_seconds, client_ms, app_version, platform, remote_id, variant, seq, "
            "received_ms, source FROM events ORDER BY install_id, session_number, event_number, seq",
            -1, &stmt, nullptr) != SQLITE_OK) {
        problem = sqlite3_errmsg(_db);
        return false;
    }
    int rc;
    // The indexes below follow the SELECT list, where seq, received_ms and source come last. visit
    // runs while the read is still open, and its row lives only for that call.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        Row row;
        StoredEvent& e = row.event;
        e.eventId = Column(stmt, 0);
        e.installId = Column(stmt, 1);
        e.sessionId = Column(stmt, 2);
        e.sessionNumber = sqlite3_column_int64(stmt, 3);
        e.eventNumber = sqlite3_column_int64(stmt, 4);
        e.name = Column(stmt, 5);
        e.level = sqlite3_column_int64(stmt, 6);
        e.params = Column(stmt, 7);
        e.gameSeconds = sqlite3_column_double(stmt, 8);
        e.clientMs = sqlite3_column_int64(stmt, 9);
        e.appVersion = Column(stmt, 10);
        e.platform = Column(stmt, 11);
        e.remoteId = Column(stmt, 12);
        e.variant = Column(stmt, 13);
        row.seq = sqlite3_column_int64(stmt, 14);
        row.receivedMs = sqlite3_column_int64(stmt, 15);
        row.source = Column(stmt, 16);
        visit(row);
    }
    // The message is read before finalize, while it still belongs to this failure. Rows visited
    // before an error are not taken back.
    if (rc != SQLITE_DONE) problem = sqlite3_errmsg(_db);
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

std::int64_t EventStore::Count() {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(_db, "SELECT count(*) FROM events", -1, &stmt, nullptr) != SQLITE_OK) return -1;
    // An empty store gives 0; -1 means the count could not be read.
    const std::int64_t count = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    return count;
}
