/*
 * Registers the collect command and runs the collector until it is told to stop. Parsing fills a
 * shared options object, the callback starts a Collector with it, and Serve blocks in Run while a
 * second thread waits for the stop signal.
 */
#include "app/core/live/CollectCommand.h"

#include <CLI/CLI.hpp>
#include <signal.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <thread>

#include "app/core/CliValues.h"
#include "app/core/CommandLine.h"
#include "app/core/live/Collector.h"

namespace {
bool ReadListen(const std::string& text, CollectorOptions& options) {
    // Splitting at the last colon leaves earlier ones to the host: "::1:8081" gives host "::1" and
    // port 8081. The options are written only once the port has parsed.
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    long long port = 0;
    if (!CliValues::ParseWhole(text.substr(colon + 1), 0, 65535, port)) return false;
    options.host = text.substr(0, colon);
    options.port = static_cast<int>(port);
    return true;
}

// Ctrl-C and SIGTERM stop the server from a thread of their own: nothing runs inside a handler.
int Serve(Collector& collector) {
    sigset_t stopping;
    sigemptyset(&stopping);
    sigaddset(&stopping, SIGINT);
    sigaddset(&stopping, SIGTERM);
    // The signals must be blocked before any thread is started here, since new threads inherit the
    // mask. In a thread that left them open, SIGTERM would end the process instead of waking
    // sigwait.
    pthread_sigmask(SIG_BLOCK, &stopping, nullptr);
    std::thread waiter([&] {
        int signal = 0;
        sigwait(&stopping, &signal);
        collector.Stop();
    });
    collector.Run();
    pthread_kill(waiter.native_handle(), SIGTERM); // a stop that came another way frees the waiter
    // The waiter uses this function's locals by reference, so it has to finish before they go.
    waiter.join();
    return 0;
}
} // namespace

void CollectCommand::Add(CommandLine& line) {
    // Shared because the callbacks run after Add has returned.
    auto options = std::make_shared<CollectorOptions>();
    CLI::App& collect =
        line.AddCommand("collect", "receive the game's analytics events into an event store", [options] {
            if (options->key.empty())
                if (const char* key = std::getenv("ORBITMERGE_COLLECT_KEY")) options->key = key;
            Collector collector;
            std::string problem;
            if (!collector.Start(*options, problem)) {
                std::cerr << "orbitmerge: collect: " << problem << '\n';
                return 1;
            }
            // Printed after Start so that port 0 shows the port really bound, and flushed before
            // Serve blocks.
            std::cout << "collect: listening on http://" << options->host << ':' << collector.port()
                      << Collector::kPath << ", keeping events in " << options->db << std::endl;
            return Serve(collector);
        });
    CliValues::Custom(
        collect, "--listen", [options](const std::string& text) { return ReadListen(text, *options); },
        "HOST:PORT (port 0: any free one)", "where to listen (default 127.0.0.1:8081)");
    CliValues::Text(collect, "--db", options->db, "a file", "the event store (SQLite; made when missing)")
        ->required();
    CliValues::Text(collect, "--key", options->key, "the write key",
                    "the write key the game sends (default $ORBITMERGE_COLLECT_KEY)");
    collect.footer(
        "Exit code: 0 stopped by Ctrl-C or SIGTERM; 1 the store or the address cannot be used; 2 on a "
        "bad command line.");
}
