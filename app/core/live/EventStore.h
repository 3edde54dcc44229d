#pragma once
// The collector's SQLite store of analytics events, one row per event id:
//
//   events(seq INTEGER PRIMARY KEY AUTOINCREMENT,   the order of arrival, the store's own
//          event_id TEXT NOT NULL UNIQUE,            a repeat is dropped by it
//          install_id, session_id, session_number, event_number, name, level, params (JSON),
//          game_seconds, client_ms (the device's clock, never used for ordering),
//          received_ms (the collector's clock), app_version, platform, remote_id, variant,
//          source ("live" from the collector, "sim" from simulated players))
//
//   install_rates(install_id PRIMARY KEY, tokens, updated_ms)   each install's rate bucket, shared
//          by every collector on the store; a bucket idle long enough to be full again is dropped
//
// WAL with synchronous=FULL: a batch is on disk before the collector answers, and a batch is one
// transaction (its rate check included), so a kill keeps all of it or none. Several collectors may
// share one file (each waits up to busyTimeoutMs for another's write).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/core/live/EventLine.h"
#include "app/core/live/InstallRateLimiter.h"

struct sqlite3;

class EventStore {
public:
    static constexpr int kBusyTimeoutMs = 10000;

    // False with the reason when the file cannot be opened or is not a store of ours.
    bool Open(const std::string& path, std::string& problem);
    ~EventStore();
    EventStore() = default;
    EventStore(const EventStore&) = delete;
    EventStore& operator=(const EventStore&) = delete;

    struct Added {
        int inserted = 0;
        int duplicates = 0;
        bool ok = false; // false: nothing of the batch was kept
        int retryAfter =
            0; // seconds, when an install's bucket could not take the batch (else the store failed)
    };
    // The batch, each event once; with `limiter`, only when every install's bucket can take all of
    // its events (counted at `receivedMs`, the collector's clock).
    Added Add(const std::vector<StoredEvent>& events, std::int64_t receivedMs, const std::string& source,
              const InstallRateLimiter* limiter = nullptr);

    struct Row {
        StoredEvent event;
        std::int64_t seq = 0;
        std::int64_t receivedMs = 0;
        std::string source;
    };
    // Every row in the order a report reads them: by install, session, event number, arrival.
    bool Each(const std::function<void(const Row&)>& visit, std::string& problem);
    std::int64_t Count();

private:
    // Takes the batch's events from their installs' buckets inside the open transaction; the seconds
    // to wait when a bucket is short (nothing taken), 0 when taken, -1 when the store failed.
    int TakeRate(const std::vector<StoredEvent>& events, std::int64_t nowMs,
                 const InstallRateLimiter& limiter);

    sqlite3* _db = nullptr;
};
