/*
 * Sends one batch at a time over HTTP from a worker thread, so the caller does not wait for the
 * network. Post stores the batch in _post and wakes Run, which takes it, calls Send with _mutex
 * released and leaves the outcome in _done for TakeResult. Idle turns true again only once that
 * result is taken. The destructor raises _stopping, stops the client of a running post and joins
 * the thread.
 */
#include "platform/HttpAnalyticsTransport.h"

#include <httplib.h>
#include <zlib.h>

#include <cstdlib>

namespace orbit::platform {
namespace {
// "http://host:port/path?q" -> {"http://host:port", "/path?q"}; empty when it is not http(s).
std::pair<std::string, std::string> SplitUrl(const std::string& url) {
    const std::size_t scheme = url.find("://");
    if (scheme == std::string::npos) return {};
    const std::string name = url.substr(0, scheme);
    if (name != "http" && name != "https") return {};
    const std::size_t path = url.find('/', scheme + 3);
    if (path == std::string::npos) return {url, "/"};
    return {url.substr(0, path), url.substr(path)};
}
} // namespace

HttpAnalyticsTransport::HttpAnalyticsTransport() : _thread([this] { Run(); }) {}

HttpAnalyticsTransport::~HttpAnalyticsTransport() {
    {
        std::lock_guard lock(_mutex);
        // Set under _mutex so that Run cannot miss the wake between testing its condition and
        // going to sleep.
        _stopping = true;
    }
    _wake.notify_one();
    {
        // Either the post under way has put its client here, or it sees _stopping and gives up.
        std::lock_guard lock(_clientMutex);
        if (_client) _client->stop(); // the post under way ends now
    }
    _thread.join();
}

bool HttpAnalyticsTransport::Idle() {
    // A lock held elsewhere counts as not idle; the caller asks again later rather than blocking.
    std::unique_lock lock(_mutex, std::try_to_lock);
    return lock && !_busy && !_done;
}

void HttpAnalyticsTransport::Post(AnalyticsPost post) {
    {
        std::lock_guard lock(_mutex);
        // A batch offered while one is under way is dropped without a sign, so ask Idle first.
        if (_busy) return;
        _post = std::move(post);
        _busy = true;
    }
    _wake.notify_one();
}

std::optional<AnalyticsPostResult> HttpAnalyticsTransport::TakeResult() {
    std::unique_lock lock(_mutex, std::try_to_lock);
    if (!lock || !_done) return std::nullopt;
    std::optional<AnalyticsPostResult> result = std::move(_done);
    // A moved-from optional still holds a value; without the reset the result would be handed out
    // twice.
    _done.reset();
    return result;
}

void HttpAnalyticsTransport::Run() {
    std::unique_lock lock(_mutex);
    while (true) {
        _wake.wait(lock, [this] { return _post || _stopping; });
        if (_stopping) return;
        AnalyticsPost post = std::move(*_post);
        _post.reset();
        lock.unlock();
        AnalyticsPostResult result = Send(post);
        lock.lock();
        _done = std::move(result);
        _busy = false;
    }
}

AnalyticsPostResult HttpAnalyticsTransport::Send(const AnalyticsPost& post) {
    const auto [base, path] = SplitUrl(post.url);
    if (base.empty()) return {0, "the address is not http or https", 0};
    const std::string body = Gzip(post.lines);
    if (body.empty()) return {0, "could not compress the batch", 0};
    httplib::Client client(base);
    if (!client.is_valid()) return {0, "the address cannot be used", 0};
    client.set_connection_timeout(5);
    client.set_read_timeout(15);
    client.set_write_timeout(15);
    {
        std::lock_guard lock(_clientMutex);
        if (_stopping) return {0, "closing", 0};
        _client = &client;
    }
    const httplib::Headers headers = {{"Authorization", "Bearer " + post.key}, {"Content-Encoding", "gzip"}};
    const httplib::Result response = client.Post(path, headers, body, "application/x-ndjson");
    {
        std::lock_guard lock(_clientMutex);
        // The client is local to this call, so the pointer must be gone before it is destroyed.
        _client = nullptr;
    }
    if (!response) return {0, httplib::to_string(response.error()), 0};
    // Only a count of seconds is understood: a missing header or a date reads as 0, not asked.
    const int retryAfter = std::atoi(response->get_header_value("Retry-After").c_str());
    return {response->status, {}, retryAfter > 0 ? retryAfter : 0};
}

std::string HttpAnalyticsTransport::Gzip(const std::string& bytes) {
    z_stream stream{};
    // 15 + 16: a gzip wrapper rather than zlib's own.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    // deflateBound leaves room for the whole output, so one deflate call with Z_FINISH can
    // complete it.
    std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return rc == Z_STREAM_END ? out : std::string();
}

} // namespace orbit::platform
