/*
 * Makes the random ids, numbers sessions and their events, and mirrors the running session into
 * the database's install values. Open comes first, as it loads the install id and session number;
 * TakeUnfinished comes before Start, which overwrites what it reads; Next and Touch then serve the
 * session until End. A stored session id that is not empty marks a session as still open. The
 * stored event count and last-seen time can lag behind the running session, because Touch may skip
 * a write.
 */
#include "platform/AnalyticsSession.h"

#include <algorithm>
#include <charconv>

#include "platform/Database.h"

namespace orbit::platform {
namespace {
constexpr const char* kInstallIdKey = "install_id";
constexpr const char* kNumberKey = "session_number";
constexpr const char* kSessionIdKey = "session_id";
constexpr const char* kStartKey = "session_start_ms";
constexpr const char* kActiveKey = "session_active_ms";
constexpr const char* kEventsKey = "session_events";

// Missing, unreadable or too large a number reads as 0. Leading digits are enough: "12x" gives 12.
std::int64_t Number(Database& database, const char* key) {
    const std::optional<std::string> text = database.GetInstallValue(key);
    std::int64_t value = 0;
    if (!text || std::from_chars(text->data(), text->data() + text->size(), value).ec != std::errc())
        return 0;
    return value;
}

std::uint64_t Seed(std::uint64_t seed) {
    if (seed != 0) return seed;
    std::random_device entropy;
    return (std::uint64_t{entropy()} << 32) ^ entropy();
}
} // namespace

AnalyticsSession::AnalyticsSession(std::uint64_t seed) : _random(Seed(seed)) {}

std::string AnalyticsSession::NewId() {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string id(32, '0');
    for (int half = 0; half < 2; ++half) {
        // One 64-bit draw gives 16 digits, lowest four bits first, so a draw ending in hex 2f
        // starts its half with "f2".
        std::uint64_t bits = _random();
        for (int i = 0; i < 16; ++i, bits >>= 4)
            id[half * 16 + i] = kDigits[bits & 15];
    }
    return id;
}

std::string AnalyticsSession::InstallIdOf(Database& database, std::uint64_t seed) {
    AnalyticsSession session(seed == 0 ? 0 : ~seed); // a sequence of its own: no later id repeats it
    session.Open(database);
    return session._installId;
}

void AnalyticsSession::Open(Database& database) {
    _installId = database.GetInstallValue(kInstallIdKey).value_or("");
    // An id that is not ours (edited, cut short) is replaced rather than sent as it is.
    const bool usable = _installId.size() == 32 &&
                        std::all_of(_installId.begin(), _installId.end(),
                                    [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
    if (!usable) {
        _installId = NewId();
        database.SetInstallValue(kInstallIdKey, _installId);
    }
    _number = Number(database, kNumberKey);
}

std::optional<AnalyticsSession::Ended> AnalyticsSession::TakeUnfinished(Database& database) {
    const std::string id = database.GetInstallValue(kSessionIdKey).value_or("");
    if (id.empty()) return std::nullopt;
    // Cleared so that the same session is handed out once. _number still belongs to it, since
    // Start has not raised it yet.
    database.SetInstallValue(kSessionIdKey, "");
    const std::int64_t start = Number(database, kStartKey);
    const std::int64_t active = Number(database, kActiveKey);
    // Started at 10000 ms and last seen at 75500, it lasted 65 seconds. If the clock was set back,
    // the negative length becomes 0.
    return Ended{id, _number, Number(database, kEventsKey),
                 std::max<std::int64_t>(0, (active - start) / 1000)};
}

void AnalyticsSession::Start(Database& database, std::int64_t nowMs) {
    _sessionId = NewId();
    _events = 0;
    _startMs = nowMs;
    // Raised before it is stored, so a fresh installation, which reads 0, gets session 1.
    database.SetInstallValue(kNumberKey, std::to_string(++_number));
    database.SetInstallValue(kSessionIdKey, _sessionId);
    database.SetInstallValue(kStartKey, std::to_string(nowMs));
    // Writes without the time limit, replacing the previous session's last-seen time and event
    // count. With those left in place, a kill soon after the start would report a wrong length.
    Touch(database, nowMs);
}

AnalyticsSession::Ended AnalyticsSession::End(Database& database, std::int64_t nowMs) {
    // Copied before the id is cleared below, which is what makes Running() false.
    Ended ended{_sessionId, _number, _events, std::max<std::int64_t>(0, (nowMs - _startMs) / 1000)};
    _sessionId.clear();
    database.SetInstallValue(kSessionIdKey, "");
    return ended;
}

AnalyticsEnvelope AnalyticsSession::Next(std::int64_t nowMs) {
    AnalyticsEnvelope envelope;
    envelope.eventId = NewId();
    envelope.installId = _installId;
    envelope.sessionId = _sessionId;
    envelope.sessionNumber = _number;
    envelope.eventNumber = ++_events;
    envelope.utcMs = nowMs;
    return envelope;
}

AnalyticsEnvelope AnalyticsSession::For(const Ended& ended, std::int64_t nowMs) {
    AnalyticsEnvelope envelope;
    envelope.eventId = NewId();
    envelope.installId = _installId;
    envelope.sessionId = ended.sessionId;
    envelope.sessionNumber = ended.number;
    // The closing event takes the number after the last one: with 7 events sent, it is number 8.
    // The running counter is not touched.
    envelope.eventNumber = ended.events + 1;
    envelope.utcMs = nowMs;
    return envelope;
}

void AnalyticsSession::Touch(Database& database, std::int64_t nowMs, bool often) {
    // After a write at 0 ms, a frequent call at 29999 is skipped and one at 30000 writes. Calls
    // without `often` also move _touchedMs and so restart the wait.
    if (often && nowMs - _touchedMs < kTouchEveryMs) return;
    _touchedMs = nowMs;
    database.SetInstallValue(kActiveKey, std::to_string(nowMs));
    database.SetInstallValue(kEventsKey, std::to_string(_events));
}

} // namespace orbit::platform
