#pragma once
// The local attribution service: each tracked milestone token becomes one line of the analytics
// file, {"t":<game seconds>,"name":"attribution","token":"abc123"}, beside the analytics events.
// Without a file it only records (the newest RecordLimit tokens).
#include <deque>
#include <memory>
#include <string>

#include "platform/JsonLinesFile.h"

namespace orbit::platform {

class AttributionService {
public:
    static constexpr std::size_t kRecordLimit = 10000;

    explicit AttributionService(std::shared_ptr<JsonLinesFile> file = nullptr);

    void Track(double gameSeconds, const std::string& token);
    const std::deque<std::string>& Tracked() const { return _tracked; }
    void ClearTracked() { _tracked.clear(); }

private:
    std::shared_ptr<JsonLinesFile> _file;
    std::deque<std::string> _tracked;
};

} // namespace orbit::platform
