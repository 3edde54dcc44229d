#pragma once
// Posts analytics batches from the browser: the page's analytics module (web/, as
// Module.orbit.analyticsPost) sends them with
// fetch(..., {keepalive: true}), gzipped where the browser can compress, and answers through
// OnWebAnalyticsResult. A post made while the page goes away (leaving) is sent at once and plain,
// as nothing waits for a compression then; its events stay queued until a later answer.
#include <optional>

#include "platform/IAnalyticsTransport.h"

namespace orbit::platform {

class WebAnalyticsTransport : public IAnalyticsTransport {
public:
    WebAnalyticsTransport();
    ~WebAnalyticsTransport() override;

    bool Idle() override { return !_busy && !_done; }
    void Post(AnalyticsPost post) override;
    std::optional<AnalyticsPostResult> TakeResult() override;

    // The page's answer to the post under way.
    void Answer(int status, int retryAfter);
    static WebAnalyticsTransport* Current() { return _current; }

private:
    bool _busy = false;
    std::optional<AnalyticsPostResult> _done;
    static inline WebAnalyticsTransport* _current = nullptr;
};

} // namespace orbit::platform
