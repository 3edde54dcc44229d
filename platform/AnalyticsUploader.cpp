/*
 * Sends the queued events in batches, one post at a time, and has the recorder delete them once
 * they are delivered. Update first takes a finished result, which frees _inFlight and sets
 * _nextPost, then posts if that time has come; Leaving posts without waiting for it. Events stay
 * in the database while their ids are in _inFlight, so a failed batch is read from there again.
 */
#include "platform/AnalyticsUploader.h"

#include <algorithm>

#include "platform/Database.h"
#include "platform/PlatformLog.h"
#include "platform/Storage.h"

namespace orbit::platform {

AnalyticsUploader::AnalyticsUploader(AnalyticsRecorder& recorder,
                                     std::unique_ptr<IAnalyticsTransport> transport,
                                     AnalyticsUploaderOptions options)
    : _recorder(recorder), _transport(std::move(transport)), _options(std::move(options)) {}

std::string AnalyticsUploader::HostOf(const std::string& url) {
    const std::size_t scheme = url.find("://");
    const std::size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
    // The path, the query and whatever stands before '@' are cut, so they do not reach the log; a
    // port stays.
    std::size_t hostEnd = url.find_first_of("/?#", hostStart);
    if (hostEnd == std::string::npos) hostEnd = url.size();
    std::string host = url.substr(hostStart, hostEnd - hostStart);
    if (const std::size_t at = host.rfind('@'); at != std::string::npos) host = host.substr(at + 1);
    return url.substr(0, hostStart) + host;
}

void AnalyticsUploader::Update(double nowSeconds, double gameSeconds, int level) {
    if (!_transport || _options.url.empty()) return;
    // Taken first because PostNext refuses while a batch is in flight; this way the next batch can
    // go in the same call.
    TakeResult(nowSeconds);
    if (nowSeconds >= _nextPost) PostNext(nowSeconds, gameSeconds, level, false);
}

void AnalyticsUploader::Leaving(double nowSeconds, double gameSeconds, int level) {
    if (!_transport || _options.url.empty()) return;
    TakeResult(nowSeconds);
    PostNext(nowSeconds, gameSeconds, level, true);
}

void AnalyticsUploader::TakeResult(double nowSeconds) {
    const std::optional<AnalyticsPostResult> result = _transport->TakeResult();
    if (!result) return;
    const std::vector<std::int64_t> sent = std::move(_inFlight);
    // Emptied after a failure too, or no further batch could be posted.
    _inFlight.clear();
    if (result->Delivered()) {
        _recorder.Delivered(sent);
        if (_failures > 0) LogInfo("Analytics: sending to " + HostOf(_options.url) + " works again.");
        _failures = 0;
        _wait = 0;
        // A full batch says more is waiting: the next goes at once.
        _nextPost = sent.size() >= _options.batchEvents ? nowSeconds : nowSeconds + _options.intervalSeconds;
        return;
    }
    // HTTP 413 means the body was too large, so later batches hold half as many events, down to
    // one: 100, 50, 25 and so on.
    if (result->status == 413) _options.batchEvents = std::max<std::size_t>(1, _options.batchEvents / 2);
    // With a first wait of 10 seconds and a maximum of 60, failures in a row wait 10, 20, 40, 60,
    // 60.
    _wait = std::min(_options.maxRetrySeconds, _failures == 0 ? _options.firstRetrySeconds : _wait * 2);
    // The server may ask for longer, up to the same maximum: with a wait of 20, a request for 45
    // gives 45 and one for 500 gives 60.
    _wait = std::max(_wait, std::min(_options.maxRetrySeconds, static_cast<double>(result->retryAfter)));
    // Only the first failure in a row is logged.
    if (_failures++ == 0)
        LogWarning("Analytics: sending to " + HostOf(_options.url) + " failed (" +
                   (result->status ? "HTTP " + std::to_string(result->status) : result->error) +
                   "); the events stay queued and are sent later.");
    _nextPost = nowSeconds + _wait;
}

void AnalyticsUploader::PostNext(double nowSeconds, double gameSeconds, int level, bool leaving) {
    if (!_transport->Idle() || !_inFlight.empty() || !_recorder.Sending()) return;
    // Runs before the queue is read, so the report can join this batch if there is room.
    _recorder.ReportDropped(gameSeconds, level);
    AnalyticsPost post{_options.url, _options.key, {}, leaving};
    const std::size_t bytes =
        leaving ? std::min(_options.batchBytes, kLeavingBatchBytes) : _options.batchBytes;
    for (const auto& event : Storage::Current().OldestEvents(_options.batchEvents)) {
        // The first event goes whatever its size, otherwise one oversized line would block the
        // queue for good. The 1 is the newline: with 60 of 100 bytes used, a line of 39 fits and
        // one of 40 waits.
        if (!_inFlight.empty() && post.lines.size() + event.line.size() + 1 > bytes) break;
        post.lines += event.line;
        post.lines += '\n';
        _inFlight.push_back(event.id);
    }
    if (_inFlight.empty()) {
        // With nothing queued, the next look at the database waits a whole interval instead of
        // coming at every Update.
        _nextPost = nowSeconds + _options.intervalSeconds;
        return;
    }
    _transport->Post(std::move(post));
}

} // namespace orbit::platform
