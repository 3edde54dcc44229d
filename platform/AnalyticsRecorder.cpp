/*
 * Turns game events into lines with an envelope, writes each through the sink and, while sending
 * is on, stores it in the database queue. Record numbers an event within the running session and
 * Announce reports on one that has ended; both finish in Emit, which passes the written line to
 * Queue. Pause and Resume share _pausedAtMs, and _queued caches the length of the queue between
 * calls.
 */
#include "platform/AnalyticsRecorder.h"

#include <charconv>

#include "platform/SaveTransaction.h"
#include "platform/Storage.h"
#include "platform/WallClock.h"

namespace orbit::platform {

AnalyticsRecorder::AnalyticsRecorder(AnalyticsSink& sink, AnalyticsRecorderOptions options)
    : _sink(sink), _options(std::move(options)), _session(_options.seed) {}

void AnalyticsRecorder::BeginSession(double gameSeconds, int level) {
    if (_session.Running()) return;
    Database& database = Storage::Current();
    SaveTransaction save(database);
    // _opened never goes back to false, so the identity is read and a leftover session looked for
    // at the first begin only. A later begin after EndSession just starts the next session.
    if (!_opened) {
        _opened = true;
        _session.Open(database);
        // This has to come before Start, which overwrites the stored id, start and number of the
        // leftover session. Its envelope carries the old id and number but the present time.
        if (auto unfinished = _session.TakeUnfinished(database))
            Announce(gameSeconds, "session_end", level, {{"seconds", unfinished->seconds}},
                     _session.For(*unfinished, WallClock::NowUtcMilliseconds()));
    }
    _session.Start(database, WallClock::NowUtcMilliseconds());
    _pausedAtMs = -1;
    Record(gameSeconds, "session_start", level);
}

void AnalyticsRecorder::Pause(double gameSeconds, int level) {
    (void)gameSeconds;
    (void)level;
    if (!_session.Running() || _pausedAtMs >= 0) return;
    // A second Pause keeps the first moment. It is stored at once, because the process may be
    // killed while paused and the session's length is then taken from here.
    _pausedAtMs = WallClock::NowUtcMilliseconds();
    _session.Touch(Storage::Current(), _pausedAtMs);
}

void AnalyticsRecorder::Resume(double gameSeconds, int level) {
    if (!_session.Running() || _pausedAtMs < 0) return;
    const std::int64_t now = WallClock::NowUtcMilliseconds();
    const std::int64_t pausedAt = _pausedAtMs;
    _pausedAtMs = -1;
    // Paused at 100000 ms, a return at 129999 continues the same session and one at 130000 starts
    // a new one. A clock set back gives a negative gap and also continues.
    if (now - pausedAt < kSessionGapMs) return;
    SaveTransaction save;
    // The old session ends at the pause, so the time away is not counted in its length.
    EndRunning(gameSeconds, level, pausedAt);
    _session.Start(Storage::Current(), now);
    Record(gameSeconds, "session_start", level);
}

void AnalyticsRecorder::EndSession(double gameSeconds, int level) {
    if (!_session.Running()) return;
    EndRunning(gameSeconds, level, _pausedAtMs >= 0 ? _pausedAtMs : WallClock::NowUtcMilliseconds());
    _pausedAtMs = -1;
}

void AnalyticsRecorder::EndRunning(double gameSeconds, int level, std::int64_t endMs) {
    SaveTransaction save;
    const AnalyticsSession::Ended ended = _session.End(Storage::Current(), endMs);
    // End has cleared the session's id, so the envelope is built from the returned record. Its
    // time is the present, even when endMs is an earlier pause.
    Announce(gameSeconds, "session_end", level, {{"seconds", ended.seconds}},
             _session.For(ended, WallClock::NowUtcMilliseconds()));
}

void AnalyticsRecorder::Record(double gameSeconds, const std::string& name, int level,
                               std::vector<AnalyticsParam> params) {
    // _opened tells a session that has not begun from one that has ended; only the first is begun
    // here. BeginSession calls Record itself, but the session is running by then, so the nesting
    // stops.
    if (!_session.Running() && !_opened) BeginSession(gameSeconds, level); // an event at the scene's build
    if (!_session.Running()) {
        // After the session ended (the quit's teardown): written locally, never queued.
        _sink.Send(AnalyticsEvent{gameSeconds, name, level, std::move(params), std::nullopt});
        return;
    }
    const std::int64_t now = WallClock::NowUtcMilliseconds();
    SaveTransaction save;
    AnalyticsEvent event{gameSeconds, name, level, std::move(params), _session.Next(now)};
    // Called after Next, so the count it stores includes this event.
    _session.Touch(Storage::Current(), now, true);
    Emit(std::move(event));
}

void AnalyticsRecorder::Announce(double gameSeconds, const char* name, int level,
                                 std::vector<AnalyticsParam> params, AnalyticsEnvelope envelope) {
    Emit(AnalyticsEvent{gameSeconds, name, level, std::move(params), std::move(envelope)});
}

void AnalyticsRecorder::Emit(AnalyticsEvent event) {
    // The event must have an envelope; Record and Announce both give it one. The reference points
    // into the event, so the fields are filled before the event is moved to the sink.
    AnalyticsEnvelope& envelope = *event.envelope;
    envelope.appVersion = _options.appVersion;
    envelope.platform = _options.platform;
    envelope.remoteId = _options.remoteId;
    envelope.variant = _options.variant;
    const std::string line = _sink.Send(std::move(event));
    if (_options.onLine) _options.onLine(line);
    if (_options.queue && Sending()) Queue(line);
}

void AnalyticsRecorder::Queue(const std::string& line) {
    Database& database = Storage::Current();
    if (_queued < 0) _queued = database.EventCount();
    if (_queued >= _options.maxQueued) {
        // With 10000 waiting and a limit of 10000, one goes, leaving room for the new line; with
        // 10005 waiting, six go.
        const auto oldest = database.OldestEvents(static_cast<std::size_t>(_queued - _options.maxQueued + 1));
        for (const auto& event : oldest)
            database.DeleteEvent(event.id);
        std::int64_t dropped = 0;
        // Added to what earlier calls dropped. A missing or unreadable count is taken as 0.
        const std::string stored = database.GetInstallValue(kDroppedKey).value_or("0");
        std::from_chars(stored.data(), stored.data() + stored.size(), dropped);
        database.SetInstallValue(kDroppedKey,
                                 std::to_string(dropped + static_cast<std::int64_t>(oldest.size())));
        _queued -= static_cast<std::int64_t>(oldest.size());
    }
    if (database.AppendEvent(line)) ++_queued;
}

void AnalyticsRecorder::ReportDropped(double gameSeconds, int level) {
    Database& database = Storage::Current();
    const std::string stored = database.GetInstallValue(kDroppedKey).value_or("0");
    std::int64_t dropped = 0;
    std::from_chars(stored.data(), stored.data() + stored.size(), dropped);
    if (dropped <= 0 || !_session.Running()) return;
    SaveTransaction save(database);
    // Zeroed before Record, because recording the report can itself push events out of a full
    // queue and raise this count again; zeroing afterwards would lose those.
    database.SetInstallValue(kDroppedKey, "0");
    Record(gameSeconds, "events_dropped", level, {{"count", dropped}});
}

void AnalyticsRecorder::Delivered(const std::vector<std::int64_t>& ids) {
    Database& database = Storage::Current();
    SaveTransaction save(database);
    for (const std::int64_t id : ids)
        database.DeleteEvent(id);
    // Queue may have dropped some of these ids while they were being sent, so subtracting their
    // number could give a wrong length.
    _queued = -1; // counted again when next needed
}

void AnalyticsRecorder::SetSending(bool on) {
    Database& database = Storage::Current();
    SaveTransaction save(database);
    database.SetInstallValue(kSendingKey, on ? "on" : "off");
    if (on) return;
    for (const auto& event : database.OldestEvents(static_cast<std::size_t>(database.EventCount())))
        database.DeleteEvent(event.id);
    // Events dropped before the switch-off are not reported after sending is switched on again.
    database.SetInstallValue(kDroppedKey, "0");
    _queued = 0;
}

bool AnalyticsRecorder::Sending() {
    // Only the exact text "off" stops sending; an installation with no stored choice sends.
    return Storage::Current().GetInstallValue(kSendingKey).value_or("on") != "off";
}

} // namespace orbit::platform
