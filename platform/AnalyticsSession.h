#pragma once
// This installation's identity and its sessions, kept in save.db's install table so that a restart,
// a level change or an imported save code never changes them:
//
//   install_id          random, made at the first start
//   session_number      of the newest session
//   session_id          of the running session, empty once it ended
//   session_start_ms    when it started (UTC ms)
//   session_active_ms   the last moment it was seen running (every pause, and within 30 s of
//                       every event)
//   session_events      events sent in it so far
//
// A session killed without its end (a phone closes paused games without a word) is found at the
// next start and ended there, with the length it had when last seen.
#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "platform/AnalyticsSink.h"

namespace orbit::platform {

class Database;

class AnalyticsSession {
public:
    struct Ended {
        std::string sessionId;
        std::int64_t number = 0;
        std::int64_t events = 0;  // sent in it before its end
        std::int64_t seconds = 0; // its length
    };

    // `seed` 0: ids from the system's entropy; any other: a repeatable sequence (simulated players).
    explicit AnalyticsSession(std::uint64_t seed = 0);

    // Reads the identity, making the install id the first time.
    void Open(Database& database);
    // The install id of `database`, made the first time (with `seed` as the constructor takes it).
    static std::string InstallIdOf(Database& database, std::uint64_t seed = 0);
    // The session a kill left open, ended as of when it was last seen.
    std::optional<Ended> TakeUnfinished(Database& database);
    void Start(Database& database, std::int64_t nowMs);
    Ended End(Database& database, std::int64_t nowMs);
    bool Running() const { return !_sessionId.empty(); }
    std::int64_t StartedMs() const { return _startMs; }

    // The envelope of the running session's next event.
    AnalyticsEnvelope Next(std::int64_t nowMs);
    // Stores the moment the session was last seen running (and its events so far); `often`: at
    // most every TouchEveryMs, as every event asks, else at once (a pause, a start).
    void Touch(Database& database, std::int64_t nowMs, bool often = false);
    static constexpr std::int64_t kTouchEveryMs = 30000;
    // The envelope of an event that belongs to an ended session.
    AnalyticsEnvelope For(const Ended& ended, std::int64_t nowMs);

    const std::string& installId() const { return _installId; }
    std::string NewId(); // 32 hex digits

private:
    std::mt19937_64 _random;
    std::string _installId;
    std::string _sessionId;
    std::int64_t _number = 0;
    std::int64_t _events = 0;
    std::int64_t _startMs = 0;
    std::int64_t _touchedMs = 0;
};

} // namespace orbit::platform
