#pragma once
// A full disk for one check: a child process with a mount namespace of its own mounts a small
// tmpfs on `dir`, and runs `check` there (the mount vanishes with the child). The result is the
// check's exit code, or TinyDisk::Unavailable when this machine does not let us mount one.
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace orbit::platform::testing {

struct TinyDisk {
    static constexpr int kUnavailable = 77;

    static int Run(const std::filesystem::path& dir, const std::string& size,
                   const std::function<int()>& check) {
        const pid_t child = fork();
        if (child < 0) return kUnavailable;
        if (child == 0) {
            const uid_t uid = getuid();
            const gid_t gid = getgid();
            if (unshare(CLONE_NEWNS) != 0) {
                // Not root: a user namespace of our own maps us to root inside it.
                if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) _exit(kUnavailable);
                std::ofstream("/proc/self/setgroups") << "deny";
                std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
                std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
            }
            if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                mount("tmpfs", dir.c_str(), "tmpfs", 0, ("size=" + size).c_str()) != 0)
                _exit(kUnavailable);
            _exit(check());
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    // Fills what is left of the disk under `dir`.
    static void Fill(const std::filesystem::path& dir) {
        std::ofstream out(dir / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (out.write(block.data(), static_cast<std::streamsize>(block.size()))) {
        }
    }
};

} // namespace orbit::platform::testing
