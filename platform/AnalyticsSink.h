#pragma once
// The local analytics service: every event becomes one line of analytics.jsonl,
//   {"t":<game seconds>,"name":"...","level":N,"params":{"upgrade_level":3}}
// with the parameters in the order given, and the envelope's fields after them when the event has
// one (AnalyticsRecorder gives every event of a game one). The in-memory record is a test aid: it is kept
// only while a test has turned recording on (a real run keeps nothing), and then holds the newest RecordLimit
// events.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/JsonLinesFile.h"

namespace orbit::platform {

using AnalyticsValue = std::variant<std::string, std::int64_t, double>;

struct AnalyticsParam {
    std::string name;
    AnalyticsValue value;
};

// Where and when an event happened, as the collector needs it to keep each event once and to tell
// installs, sessions and remote values apart.
struct AnalyticsEnvelope {
    std::string eventId;            // random, unique: the collector drops repeats by it
    std::string installId;          // random, made once per installation
    std::string sessionId;          // random per session
    std::int64_t sessionNumber = 0; // 1 for the installation's first session
    std::int64_t eventNumber = 0;   // 1 for the session's first event
    std::int64_t utcMs = 0;         // the device's wall clock: never trusted for ordering
    std::string appVersion;         //
    std::string platform;           // "desktop", "web", "headless", "sim"
    std::string remoteId;           // the remote values in force: "builtin" or a digest of the file
    std::string variant;            // the experiment variant, empty outside one
};

struct AnalyticsEvent {
    double time = 0; // game seconds
    std::string name;
    int level = 0;
    std::vector<AnalyticsParam> params;
    std::optional<AnalyticsEnvelope> envelope;
};

class AnalyticsSink {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr std::size_t kRecordLimit = 10000;
    static constexpr const char* kLevelStartedName = "level_started";
    static constexpr const char* kLevelFailedName = "level_failed";

    explicit AnalyticsSink(std::shared_ptr<JsonLinesFile> file = nullptr);

    void Send(double gameSeconds, const std::string& name, int level,
              std::vector<AnalyticsParam> params = {});
    // Writes the event and returns its line.
    std::string Send(AnalyticsEvent event);
    // The publisher layer's dedicated level calls, written under the names above.
    void LevelStarted(double gameSeconds, int level) { Send(gameSeconds, kLevelStartedName, level); }
    void LevelFailed(double gameSeconds, int level) { Send(gameSeconds, kLevelFailedName, level); }

    // For every sink of the process; off by default.
    static void SetRecording(bool on) { _recording = on; }
    static bool IsRecording() { return _recording; }
    const std::deque<AnalyticsEvent>& Recorded() const { return _recorded; }
    void ClearRecorded() { _recorded.clear(); }
    const std::shared_ptr<JsonLinesFile>& File() const { return _file; }

    static std::string ToJsonLine(const AnalyticsEvent& event);

private:
    std::shared_ptr<JsonLinesFile> _file;
    std::deque<AnalyticsEvent> _recorded;
    static inline bool _recording = false; // constant-initialised: safe to set from any start-up code
};

} // namespace orbit::platform
