#pragma once
// The local analytics service: every event becomes one line of analytics.jsonl,
//   {"t":<game seconds>,"name":"...","level":N,"params":{"upgrade_level":3}}
// with the parameters in the order given. The in-memory record is a test aid: it is kept only while
// a test has turned recording on (a real run keeps nothing), and then holds the newest RecordLimit
// events.
#include <cstdint>
#include <deque>
#include <memory>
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

struct AnalyticsEvent {
    double time = 0; // game seconds
    std::string name;
    int level = 0;
    std::vector<AnalyticsParam> params;
};

class AnalyticsSink {
public:
    static constexpr const char* FileName = "analytics.jsonl";
    static constexpr std::size_t RecordLimit = 10000;
    static constexpr const char* LevelStartedName = "level_started";
    static constexpr const char* LevelFailedName = "level_failed";

    explicit AnalyticsSink(std::shared_ptr<JsonLinesFile> file = nullptr);

    void Send(double gameSeconds, const std::string& name, int level,
              std::vector<AnalyticsParam> params = {});
    // The publisher layer's dedicated level calls, written under the names above.
    void LevelStarted(double gameSeconds, int level) { Send(gameSeconds, LevelStartedName, level); }
    void LevelFailed(double gameSeconds, int level) { Send(gameSeconds, LevelFailedName, level); }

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
