#pragma once
// Gives every event of a game its envelope, writes it to the sink (analytics.jsonl) and queues it
// in save.db for sending (AnalyticsUploader). It also keeps the sessions:
//
//   session_start   the game starts, or comes back after a pause of at least SessionGapMs
//   session_end     at the quit, at such a return (for the session before it), or at the next start
//                   for a session a kill left open; "seconds": its length
//
// Events are queued only when there is somewhere to send them (options.queue). Sending is the
// player's choice, stored with the installation: switched off, nothing is queued
// and what was queued is dropped, so nothing leaves the device (analytics.jsonl stays local).
// The queue holds at most maxQueued events; the oldest go first, and how many went is sent later
// as "events_dropped" ("count").
//
// Every event, with its bookkeeping, is one save: inside a save of the game it joins that save.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/AnalyticsSession.h"
#include "platform/AnalyticsSink.h"

namespace orbit::platform {

struct AnalyticsRecorderOptions {
    std::string appVersion;           //
    std::string platform;             //
    std::string remoteId = "builtin"; // the remote values in force
    std::string variant;              //
    std::uint64_t seed = 0;           // 0: ids from the system's entropy
    std::int64_t maxQueued = 10000;   // events kept waiting at most
    bool queue = true;                // false: nowhere to send to, so nothing waits (the file has them)
    std::function<void(const std::string&)> onLine; // every line with an envelope (simulated players)
};

class AnalyticsRecorder {
public:
    static constexpr std::int64_t kSessionGapMs = 30000;
    static constexpr const char* kSendingKey = "analytics_sending"; // install value "off": switched off
    static constexpr const char* kDroppedKey = "analytics_dropped"; // events dropped, not yet reported

    AnalyticsRecorder(AnalyticsSink& sink, AnalyticsRecorderOptions options);

    // Once per game start (the first event begins it too); again while a session runs it does nothing.
    void BeginSession(double gameSeconds, int level);
    void Pause(double gameSeconds, int level);
    void Resume(double gameSeconds, int level);
    void EndSession(double gameSeconds, int level);

    void Record(double gameSeconds, const std::string& name, int level,
                std::vector<AnalyticsParam> params = {});

    // The collector has these queued events: they leave the queue.
    void Delivered(const std::vector<std::int64_t>& ids);

    void SetSending(bool on);
    bool Sending();
    // Turns a count of dropped events into an "events_dropped" event (the uploader asks before a batch).
    void ReportDropped(double gameSeconds, int level);

    const AnalyticsSession& session() const { return _session; }
    const AnalyticsRecorderOptions& options() const { return _options; }

private:
    void Emit(AnalyticsEvent event);
    void Queue(const std::string& line);
    void EndRunning(double gameSeconds, int level, std::int64_t nowMs);
    void Announce(double gameSeconds, const char* name, int level, std::vector<AnalyticsParam> params,
                  AnalyticsEnvelope envelope);

    AnalyticsSink& _sink;
    AnalyticsRecorderOptions _options;
    AnalyticsSession _session;
    bool _opened = false;
    std::int64_t _pausedAtMs = -1; // -1: not paused
    std::int64_t _queued = -1;     // events in the queue, -1: not counted yet
};

} // namespace orbit::platform
