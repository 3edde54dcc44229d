#pragma once
// Sends the queued analytics events in batches, from the frame thread's side: once a frame it
// looks at the transport's news and, when the transport is idle and the wait is over, hands it the
// oldest events. Events leave the queue only once the collector took them (2xx), so each is sent
// at least once; the collector keeps one of each by its event id.
//
// After a failure the wait doubles from firstRetrySeconds up to maxRetrySeconds (or what the
// collector's Retry-After asks); a 413 halves the batch. One log line says sending fails, naming
// only the collector's host, and one more when it works again. No URL: nothing is ever sent.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/AnalyticsRecorder.h"
#include "platform/IAnalyticsTransport.h"

namespace orbit::platform {

struct AnalyticsUploaderOptions {
    std::string url;                 // remote analytics_url; empty: nothing sent
    std::string key;                 // remote analytics_key
    std::size_t batchEvents = 500;   // events in one post at most
    std::size_t batchBytes = 512000; // bytes of lines in one post at most (before gzip)
    double intervalSeconds = 10;     // between posts while all goes well
    double firstRetrySeconds = 5;    //
    double maxRetrySeconds = 900;    //
};

class AnalyticsUploader {
public:
    // A post made as the game goes away must fit what a browser's keepalive request may carry.
    static constexpr std::size_t kLeavingBatchBytes = 60000;

    AnalyticsUploader(AnalyticsRecorder& recorder, std::unique_ptr<IAnalyticsTransport> transport,
                      AnalyticsUploaderOptions options);

    // `nowSeconds`: a steady clock of the caller's (real seconds).
    void Update(double nowSeconds, double gameSeconds, int level);
    // The game is going away (pause, hide, quit): what is queued goes now, if the transport is idle.
    void Leaving(double nowSeconds, double gameSeconds, int level);

    double waitSeconds() const { return _wait; }
    std::size_t batchEvents() const { return _options.batchEvents; }
    int failures() const { return _failures; }
    static std::string HostOf(const std::string& url); // for messages: scheme and host only

private:
    void TakeResult(double nowSeconds);
    void PostNext(double nowSeconds, double gameSeconds, int level, bool leaving);

    AnalyticsRecorder& _recorder;
    std::unique_ptr<IAnalyticsTransport> _transport;
    AnalyticsUploaderOptions _options;
    std::vector<std::int64_t> _inFlight; // ids of the events of the post under way
    double _nextPost = 0;                // nowSeconds of the next try
    double _wait = 0;                    // the last wait after a failure
    int _failures = 0;                   // in a row
};

} // namespace orbit::platform
