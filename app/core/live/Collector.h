#pragma once
// The collector's HTTP side (cpp-httplib): POST /collect takes one batch of JSON lines into the
// event store and answers what became of each line:
//
//   200 {"accepted":N,"duplicates":N,"rejected":N,"problems":{"bad name":N,...}}
//   400 the body is not gzip or text it can read   401 no or a wrong key
//   413 the request or its unpacked body is too large   415 an encoding other than gzip
//   429 an install sent more than its rate allows (Retry-After: seconds); nothing of the batch kept
//   503 the store failed; nothing of the batch kept
//
// A bad line is refused alone (counted by its problem); the rest of the batch is kept. The order
// of arrival and the time of receipt are the collector's own, never the device's. The key is
// compared in constant time and never written anywhere.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "app/core/live/EventStore.h"
#include "app/core/live/InstallRateLimiter.h"

namespace httplib {
class Server;
}

struct CollectorOptions {
    std::string host = "127.0.0.1";        //
    int port = 8081;                       // 0: any free port
    std::string db;                        // the store
    std::string key;                       // the write key the game sends
    std::size_t maxRequestBytes = 1 << 20; // as sent
    std::size_t maxBodyBytes = 8 << 20;    // unpacked
    double ratePerSecond = 50;             // events per install, over every collector on the store
    double rateBurst = 5000;               //
};

class Collector {
public:
    static constexpr const char* kPath = "/collect";

    Collector();
    ~Collector();
    Collector(const Collector&) = delete;
    Collector& operator=(const Collector&) = delete;

    // Opens the store and binds the address; false with the reason.
    bool Start(const CollectorOptions& options, std::string& problem);
    int port() const { return _port; }
    // Serves until Stop() (from another thread or a signal's thread).
    void Run();
    void Stop();

    struct Answer {
        int status = 200;
        std::string body;
        int retryAfter = 0;
    };
    // One request as the server hands it over (tests call it directly too).
    Answer Take(const std::string& authorization, const std::string& encoding, const std::string& body);

private:
    bool KeyMatches(const std::string& authorization) const;

    CollectorOptions _options;
    std::unique_ptr<httplib::Server> _server;
    std::mutex _storeMutex; // one batch at a time into this process's connection
    EventStore _store;
    InstallRateLimiter _limiter;
    int _port = 0;
};
