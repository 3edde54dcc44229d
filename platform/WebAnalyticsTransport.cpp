#include "platform/WebAnalyticsTransport.h"

#include <emscripten.h>

// Hands the batch to the page; false when the page has no analytics module.
// clang-format off
EM_JS(int, orbit_analytics_post, (const char* url, const char* key, const char* lines, int leaving), {
    if (!Module.orbit || !Module.orbit.analyticsPost) return 0;
    Module.orbit.analyticsPost(UTF8ToString(url), UTF8ToString(key), UTF8ToString(lines), leaving != 0);
    return 1;
});
// clang-format on

namespace orbit::platform {

WebAnalyticsTransport::WebAnalyticsTransport() {
    _current = this;
}

WebAnalyticsTransport::~WebAnalyticsTransport() {
    if (_current == this) _current = nullptr;
}

void WebAnalyticsTransport::Post(AnalyticsPost post) {
    if (!Idle()) return;
    _busy = true;
    if (!orbit_analytics_post(post.url.c_str(), post.key.c_str(), post.lines.c_str(), post.leaving ? 1 : 0)) {
        _busy = false;
        _done = AnalyticsPostResult{0, "the page cannot send", 0};
    }
}

std::optional<AnalyticsPostResult> WebAnalyticsTransport::TakeResult() {
    std::optional<AnalyticsPostResult> result = std::move(_done);
    _done.reset();
    return result;
}

void WebAnalyticsTransport::Answer(int status, int retryAfter) {
    if (!_busy) return;
    _busy = false;
    _done =
        AnalyticsPostResult{status, status ? std::string() : std::string("the network failed"), retryAfter};
}

} // namespace orbit::platform

// Called by the page's analytics module when its fetch ends (status 0: no answer).
extern "C" EMSCRIPTEN_KEEPALIVE void OnWebAnalyticsResult(int status, int retryAfter) {
    if (auto* transport = orbit::platform::WebAnalyticsTransport::Current())
        transport->Answer(status, retryAfter);
}
