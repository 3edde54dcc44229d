#pragma once
// One analytics line as the collector takes it: the game's event with its envelope, checked field
// by field. Whatever comes from outside is read defensively: a line that is too long, not JSON, or
// misses or mistypes a field is refused with the reason, never stored half.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct StoredEvent {
    std::string eventId;
    std::string installId;
    std::string sessionId;
    std::int64_t sessionNumber = 0;
    std::int64_t eventNumber = 0;
    std::string name;
    std::int64_t level = 0;
    std::string params; // a JSON object of numbers
    double gameSeconds = 0;
    std::int64_t clientMs = 0; // the device's clock: kept, never used for ordering
    std::string appVersion;
    std::string platform;
    std::string remoteId;
    std::string variant;
};

class EventLine {
public:
    static constexpr std::size_t kMaxLineBytes = 8192;
    static constexpr std::size_t kMaxIdBytes = 64;
    static constexpr std::size_t kMaxTextBytes = 128;

    struct Parsed {
        std::optional<StoredEvent> event;
        std::string problem; // when refused: a short reason, the same for the same fault
    };
    static Parsed Parse(std::string_view line);

    EventLine() = delete;
};
