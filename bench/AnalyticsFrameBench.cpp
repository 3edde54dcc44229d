// What sending analytics costs the frame thread: one frame's work of the publisher layer (an event
// every tenth frame, then the uploader's look at its transport) while batches go to
//
//   arg 0  nowhere (no analytics_url): the frame's floor
//   arg 1  a collector on 127.0.0.1 that answers each post after 300 ms
//   arg 2  an address on 127.0.0.1 that takes the connection and never answers
//
// The frame thread must not notice the network: the mean and the slowest frame ("max_us") of args
// 1 and 2 stay at those of arg 0, far below the 300 ms and the endless wait the posts take.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "platform/AnalyticsRecorder.h"
#include "platform/AnalyticsUploader.h"
#include "platform/Database.h"
#include "platform/HttpAnalyticsTransport.h"
#include "platform/Storage.h"

namespace {
using namespace orbit::platform;

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A listening socket nobody accepts from: the kernel completes the connection, no answer ever comes.
class SilentPort {
public:
    SilentPort() {
        _fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(_fd, 16);
        socklen_t length = sizeof address;
        getsockname(_fd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
    }
    ~SilentPort() { close(_fd); }
    int port = 0;

private:
    int _fd = -1;
};

class SlowCollector {
public:
    SlowCollector() {
        _server.Post("/collect", [](const httplib::Request&, httplib::Response& response) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            response.set_content("{}", "application/json");
        });
        port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
    }
    ~SlowCollector() {
        _server.stop();
        _thread.join();
    }
    int port = 0;

private:
    httplib::Server _server;
    std::thread _thread;
};

void BM_AnalyticsFrame(benchmark::State& state) {
    const int where = static_cast<int>(state.range(0));
    std::unique_ptr<SlowCollector> collector;
    std::unique_ptr<SilentPort> silent;
    AnalyticsUploaderOptions options;
    options.intervalSeconds = 0; // post whenever the transport is free: the most the network can ask
    if (where == 1) {
        collector = std::make_unique<SlowCollector>();
        options.url = "http://127.0.0.1:" + std::to_string(collector->port) + "/collect";
    } else if (where == 2) {
        silent = std::make_unique<SilentPort>();
        options.url = "http://127.0.0.1:" + std::to_string(silent->port) + "/collect";
    }
    Storage::Use(Database::OpenInMemory());
    AnalyticsSink sink;
    AnalyticsRecorder recorder(sink, AnalyticsRecorderOptions{});
    recorder.BeginSession(0, 1);
    {
        AnalyticsUploader uploader(recorder, std::make_unique<HttpAnalyticsTransport>(), options);
        double slowest = 0;
        long long frame = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            if (++frame % 10 == 0) recorder.Record(0, "merge", 1, {{"upgrade_level", std::int64_t{3}}});
            uploader.Update(Now(), 0, 1);
            const double took =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            slowest = std::max(slowest, took);
        }
        state.counters["max_us"] = slowest * 1e6;
        state.counters["posts_failed_in_a_row"] = uploader.failures();
    }
    Storage::Reset();
}
BENCHMARK(BM_AnalyticsFrame)->Arg(0)->Arg(1)->Arg(2)->MinTime(2.0)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
