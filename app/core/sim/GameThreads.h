#pragma once
// Plays games on threads of this process, at most `threads` at a time. Each game is a world of its
// own (its session makes one on the thread that plays it), so games on two threads share nothing
// and a game's result never depends on the number of threads. Jobs are taken in the order given.
#include <cstddef>
#include <functional>

class GameThreads {
public:
    using Job = std::function<void(std::size_t index)>;
    using Stop = std::function<bool()>;

    explicit GameThreads(int threads);

    // Runs job(0) .. job(count - 1); returns how many were begun. Once `stop` turns true no further
    // job begins (those running play to their end: a game is not cut in the middle).
    std::size_t Run(std::size_t count, const Job& job, const Stop& stop = {}) const;

private:
    int _threads;
};
