#pragma once
// Runs a program in parallel worker processes, at most `jobs` at a time. Each worker is spawned
// directly (no shell, so no argument is ever read as shell syntax) with its standard output
// collected whole; standard error is the caller's. Outcomes come back in the order the jobs were
// given, whatever finished first, so a caller's result never depends on the number of jobs.
#include <functional>
#include <string>
#include <vector>

class WorkerPool {
public:
    struct Outcome {
        int exitCode = -1;   // -1 when the worker did not exit by itself
        std::string out;     // its standard output
        std::string failure; // why it gave no result: could not start, killed by a signal, stopped
        bool ok() const { return exitCode == 0 && failure.empty(); }
    };
    using Arguments = std::vector<std::string>; // without the program's name
    using Done = std::function<void(std::size_t index, const Outcome& outcome)>;
    using Stop = std::function<bool()>;

    WorkerPool(std::string program, int jobs);

    // Runs every job; `done` hears of each as it ends. When `stop` turns true the running workers are
    // ended and the jobs not finished come back with the failure "stopped".
    std::vector<Outcome> Run(const std::vector<Arguments>& jobs, const Done& done = {},
                             const Stop& stop = {}) const;

    static int Cores();
    // The running program's own file, for workers that are this very program.
    static std::string ThisProgram();

private:
    std::string _program;
    int _jobs;
};
