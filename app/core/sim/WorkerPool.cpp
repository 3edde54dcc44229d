/*
 * Runs one program once per argument list, as separate processes with a limited number at a time,
 * and collects what each writes to standard output. Run does all this on the calling thread: it
 * fills free slots, polls the pipes, appends what arrives, and reaps a worker once its pipe
 * reports end of file. Outcomes are stored by job index, so their order follows the jobs and not
 * the order of finishing.
 */
#include "app/core/sim/WorkerPool.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <thread>

extern char** environ;

namespace {
// A plain record without a destructor: whoever holds it must pass a started worker to Reap, which
// closes fd and collects the process. A pid of -1 means that the start failed.
struct Running {
    std::size_t index = 0;
    pid_t pid = -1;
    int fd = -1;
};

// Starts one worker with its standard output on a pipe; the failure is set when it cannot start.
Running Spawn(const std::string& program, const WorkerPool::Arguments& arguments, std::size_t index,
              WorkerPool::Outcome& outcome) {
    Running running;
    running.index = index;
    int pipeFds[2];
    // Close-on-exec keeps these ends out of workers started later; a stray copy of the write end
    // would delay this pipe's end of file. The dup2 copy on standard output does not carry the
    // flag and survives the exec.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        outcome.failure = std::string("cannot make a pipe: ") + std::strerror(errno);
        return running;
    }
    std::vector<std::string> argv0 = {program};
    argv0.insert(argv0.end(), arguments.begin(), arguments.end());
    // Points into the strings of argv0, which must stay unchanged until the spawn call returns.
    std::vector<char*> argv;
    for (std::string& a : argv0)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    pid_t pid = -1;
    // posix_spawn returns the error number itself, so errno is not consulted.
    const int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held its write end, read would never report end of file.
    close(pipeFds[1]);
    if (error != 0) {
        close(pipeFds[0]);
        outcome.failure = "cannot start " + program + ": " + std::strerror(error);
        return running;
    }
    running.pid = pid;
    running.fd = pipeFds[0];
    return running;
}

// Closing the pipe first means a stopped worker cannot stay blocked writing to a full pipe while
// waitpid waits for it.
void Reap(Running& running, WorkerPool::Outcome& outcome, bool stopped) {
    if (running.fd >= 0) close(running.fd);
    running.fd = -1;
    if (stopped) kill(running.pid, SIGTERM);
    int status = 0;
    while (waitpid(running.pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (stopped) {
        outcome.failure = "stopped";
    } else if (WIFEXITED(status)) {
        outcome.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        outcome.failure = std::string("the worker was ended by signal ") + std::to_string(WTERMSIG(status));
    }
}
} // namespace

WorkerPool::WorkerPool(std::string program, int jobs)
    : _program(std::move(program)), _jobs(std::max(jobs, 1)) {}

int WorkerPool::Cores() {
    // hardware_concurrency may return 0 when the number is not known.
    return std::max(1u, std::thread::hardware_concurrency());
}

std::string WorkerPool::ThisProgram() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.string();
}

// The done callback runs for jobs that finished or failed to start, but not for those marked
// stopped.
std::vector<WorkerPool::Outcome> WorkerPool::Run(const std::vector<Arguments>& jobs, const Done& done,
                                                 const Stop& stop) const {
    std::vector<Outcome> outcomes(jobs.size());
    std::vector<Running> running;
    std::size_t next = 0;
    auto finish = [&](std::size_t index) {
        if (done) done(index, outcomes[index]);
    };
    bool stopping = false;
    while (next < jobs.size() || !running.empty()) {
        if (!stopping && stop && stop()) stopping = true;
        if (stopping) {
            for (Running& r : running)
                Reap(r, outcomes[r.index], true);
            running.clear();
            for (; next < jobs.size(); ++next)
                outcomes[next].failure = "stopped";
            break;
        }
        while (next < jobs.size() && static_cast<int>(running.size()) < _jobs) {
            const std::size_t index = next++;
            Running r = Spawn(_program, jobs[index], index, outcomes[index]);
            if (r.pid < 0)
                finish(index);
            else
                running.push_back(r);
        }
        if (running.empty()) continue;
        std::vector<pollfd> fds;
        for (const Running& r : running)
            fds.push_back({r.fd, POLLIN, 0});
        // The 100 ms limit lets stop be asked again even while the workers are silent. After an
        // interrupted poll, revents are still 0 and the loop below skips them all.
        if (poll(fds.data(), fds.size(), 100) < 0 && errno != EINTR) {
            stopping = true;
            continue;
        }
        // Going backwards keeps fds[i] matched to running[i], since erasing an entry shifts only
        // those already visited.
        for (std::size_t i = running.size(); i-- > 0;) {
            if ((fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
            char buffer[65536];
            const ssize_t n = read(running[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                outcomes[running[i].index].out.append(buffer, static_cast<std::size_t>(n));
                // One read per pass; a worker that has exited is reaped only after its remaining
                // output is drained and read returns 0.
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            const std::size_t index = running[i].index;
            Reap(running[i], outcomes[index], false);
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
            finish(index);
        }
    }
    return outcomes;
}
