/*
 * Writes each event as one JSON line to the file, if there is one, and keeps a bounded copy in
 * memory while recording is on. The shorter Send wraps its arguments in an event without an
 * envelope and hands it to the other, which returns the line for its caller to reuse.
 */
#include "platform/AnalyticsSink.h"

#include <nlohmann/json.hpp>

#ifdef __EMSCRIPTEN__
#include <cstdio>
#endif

namespace orbit::platform {

AnalyticsSink::AnalyticsSink(std::shared_ptr<JsonLinesFile> file) : _file(std::move(file)) {}

void AnalyticsSink::Send(double gameSeconds, const std::string& name, int level,
                         std::vector<AnalyticsParam> params) {
    Send(AnalyticsEvent{gameSeconds, name, level, std::move(params), std::nullopt});
}

std::string AnalyticsSink::Send(AnalyticsEvent event) {
    std::string line = ToJsonLine(event);
#ifdef __EMSCRIPTEN__
    std::printf("analytics %s\n", line.c_str()); // the browser's console, where a web build's are watched
#endif
    if (_file) _file->Append(line);
    if (_recording) {
        // The event is moved away here, so its line has to be built first.
        _recorded.push_back(std::move(event));
        // Checked after adding: event 10001 pushes out the oldest, leaving 10000.
        if (_recorded.size() > kRecordLimit) _recorded.pop_front();
    }
    return line;
}

std::string AnalyticsSink::ToJsonLine(const AnalyticsEvent& event) {
    // The ordered type keeps keys as inserted, where the plain one would sort them.
    nlohmann::ordered_json line;
    line["t"] = event.time;
    line["name"] = event.name;
    line["level"] = event.level;
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // Each value keeps its own type, so numbers are written without quotes. A repeated name
    // overwrites the earlier value.
    for (const auto& param : event.params)
        std::visit([&](const auto& value) { params[param.name] = value; }, param.value);
    line["params"] = std::move(params);
    // Without an envelope these keys are absent, not null.
    if (const auto& envelope = event.envelope) {
        line["event_id"] = envelope->eventId;
        line["install_id"] = envelope->installId;
        line["session_id"] = envelope->sessionId;
        line["session_number"] = envelope->sessionNumber;
        line["event_number"] = envelope->eventNumber;
        line["utc_ms"] = envelope->utcMs;
        line["app_version"] = envelope->appVersion;
        line["platform"] = envelope->platform;
        line["remote_id"] = envelope->remoteId;
        line["variant"] = envelope->variant;
    }
    // Names come from configuration: bad UTF-8 is replaced, never thrown over.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace orbit::platform
