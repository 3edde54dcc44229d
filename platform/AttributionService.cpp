/*
 * Appends each tracked token as one JSON line to the file, when there is one, and keeps the newest
 * kRecordLimit tokens in memory.
 */
#include "platform/AttributionService.h"

#include <nlohmann/json.hpp>

namespace orbit::platform {

AttributionService::AttributionService(std::shared_ptr<JsonLinesFile> file) : _file(std::move(file)) {}

void AttributionService::Track(double gameSeconds, const std::string& token) {
    if (_file) {
        nlohmann::ordered_json line;
        line["t"] = gameSeconds;
        line["name"] = "attribution";
        line["token"] = token;
        // The replace handler turns invalid UTF-8 into U+FFFD; the default would throw.
        _file->Append(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    }
    _tracked.push_back(token);
    if (_tracked.size() > kRecordLimit) _tracked.pop_front();
}

} // namespace orbit::platform
