#pragma once
// How a batch of analytics lines leaves the device: the desktop posts it from a thread of its own
// (HttpAnalyticsTransport), the browser with fetch (WebAnalyticsTransport). Every call returns at
// once; the frame thread never waits for the network.
#include <optional>
#include <string>

namespace orbit::platform {

struct AnalyticsPost {
    std::string url;
    std::string key;      // the write key: sent as "Authorization: Bearer KEY", never logged
    std::string lines;    // JSON lines, each ended by a newline
    bool leaving = false; // the page or app is going away: send now, with what outlives it
};

struct AnalyticsPostResult {
    int status = 0;     // the HTTP status, 0 when none came (no network, refused, timed out)
    std::string error;  // why, for one log line (never holds the key)
    int retryAfter = 0; // seconds the collector asked to wait, 0: not asked

    bool Delivered() const { return status >= 200 && status < 300; }
};

class IAnalyticsTransport {
public:
    virtual ~IAnalyticsTransport() = default;
    // False while a post is under way: at most one at a time.
    virtual bool Idle() = 0;
    virtual void Post(AnalyticsPost post) = 0;
    // The finished post's result, once.
    virtual std::optional<AnalyticsPostResult> TakeResult() = 0;
};

} // namespace orbit::platform
