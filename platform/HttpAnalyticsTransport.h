#pragma once
// Posts analytics batches over HTTP(S) from a thread of its own (cpp-httplib), gzipped (zlib):
//   POST <url>   Content-Type: application/x-ndjson   Content-Encoding: gzip
//                Authorization: Bearer <key>
// Post() hands the batch over and returns; the thread compresses and sends it, with a 5 s connect
// and 15 s read limit. Closing stops a post under way at once instead of waiting for it: its
// events are still queued and go at the next start.
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/IAnalyticsTransport.h"

namespace httplib {
class Client;
}

namespace orbit::platform {

class HttpAnalyticsTransport : public IAnalyticsTransport {
public:
    HttpAnalyticsTransport();
    ~HttpAnalyticsTransport() override;
    HttpAnalyticsTransport(const HttpAnalyticsTransport&) = delete;
    HttpAnalyticsTransport& operator=(const HttpAnalyticsTransport&) = delete;

    bool Idle() override;
    void Post(AnalyticsPost post) override;
    std::optional<AnalyticsPostResult> TakeResult() override;

    // The bytes as gzip (RFC 1952); empty when zlib fails.
    static std::string Gzip(const std::string& bytes);

private:
    void Run();
    AnalyticsPostResult Send(const AnalyticsPost& post);

    std::mutex _mutex;                        // guards everything below
    std::condition_variable _wake;            //
    std::optional<AnalyticsPost> _post;       // waiting for the thread
    std::optional<AnalyticsPostResult> _done; // waiting for TakeResult
    bool _busy = false;                       // a post is with the thread
    std::atomic<bool> _stopping = false;      //
    std::mutex _clientMutex;                  // guards _client, so closing can stop it
    httplib::Client* _client = nullptr;       // of the post under way
    std::thread _thread;                      // started last
};

} // namespace orbit::platform
