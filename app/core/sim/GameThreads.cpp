/*
 * Shares out job indices among threads through one atomic counter, so each index is taken once;
 * the calling thread works along and then joins the others.
 */
#include "app/core/sim/GameThreads.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

GameThreads::GameThreads(int threads) : _threads(std::max(threads, 1)) {}

std::size_t GameThreads::Run(std::size_t count, const Job& job, const Stop& stop) const {
    std::atomic<std::size_t> next{0};
    auto play = [&] {
        for (;;) {
            // Asked before an index is taken, so every index taken below count is run.
            if (stop && stop()) return;
            const std::size_t index = next.fetch_add(1);
            if (index >= count) return;
            job(index);
        }
    };
    const std::size_t threads = std::min<std::size_t>(static_cast<std::size_t>(_threads), count);
    std::vector<std::thread> running;
    for (std::size_t i = 1; i < threads; ++i)
        running.emplace_back(play);
    if (threads > 0) play(); // this thread plays too
    for (std::thread& thread : running)
        thread.join();
    // Threads that run out still advance the counter: 10 jobs on 4 threads leave it at 14.
    return std::min(next.load(), count);
}
