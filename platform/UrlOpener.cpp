/*
 * Checks an address, notes it in _opened and, in Launch mode, passes it to a browser tab or to a
 * spawned handler process. Open does not wait for the handler; its pid goes into _children, and
 * later calls to Reap or WaitAll collect the exit status.
 */
#include "platform/UrlOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/PlatformLog.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

namespace {
// A new tab, cut off from the game's page (with noopener the browser tells nothing back). The body
// is JavaScript, which the formatter would break.
// clang-format off
EM_JS(void, OpenInBrowser, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener,noreferrer"); });
// clang-format on
} // namespace
#endif

// POSIX leaves this declaration to the program; the handler gets the game's environment through
// it.
extern char** environ;

namespace orbit::platform {

UrlOpener::UrlOpener(Mode mode, std::string program) : _mode(mode), _program(std::move(program)) {}

UrlOpener::~UrlOpener() {
    // Handlers still running are left to run on; call WaitAll first to wait for them.
    Reap();
}

bool UrlOpener::IsAcceptable(std::string_view url, std::string* why) {
    auto refuse = [&](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (url.empty()) return refuse("the address is empty");
    if (url.front() == '-') return refuse("the address starts with \"-\"");
    for (const char c : url) {
        // Plain char may be signed: a UTF-8 byte such as 0xC3 would be negative and pass for a
        // control character.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) return refuse("the address contains a control character");
    }
    return true;
}

bool UrlOpener::Open(const std::string& url) {
    std::string why;
    if (!IsAcceptable(url, &why)) {
        LogWarning("Not opening the address: " + why + ".");
        return false;
    }
    // Noted before the launch, so an address whose start then fails is listed too.
    _opened.push_back(url);
    if (_mode == Mode::Record) return true;
#ifdef __EMSCRIPTEN__
    // Nothing starts processes in a browser; only web addresses open there.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        LogWarning("Not opening the address: only http and https open in the browser.");
        return false;
    }
    OpenInBrowser(url.c_str());
    return true;
#else

    // Collecting finished handlers on each launch keeps zombies from piling up.
    Reap();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The handler gets an empty standard input, so it cannot read from the game's.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    std::string program = _program;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // Searches PATH and returns the error number itself, hence strerror(rc) and not errno.
    const int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        LogWarning("Cannot open " + url + ": starting " + _program + " failed (" + std::strerror(rc) + ").");
        return false;
    }
    _children.push_back(pid);
    return true;
#endif
}

void UrlOpener::Reap() {
    _children.erase(std::remove_if(_children.begin(), _children.end(),
                                   [](pid_t pid) {
                                       int status = 0;
                                       const pid_t done = waitpid(pid, &status, WNOHANG);
                                       // A result of 0 means still running, so the pid stays;
                                       // ECHILD means there is no such child left to wait for.
                                       return done == pid || (done < 0 && errno == ECHILD);
                                   }),
                    _children.end());
}

void UrlOpener::WaitAll() {
    for (const pid_t pid : _children) {
        int status = 0;
        // A signal can interrupt the wait; without the retry the handler would be forgotten while
        // still running.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    _children.clear();
}

} // namespace orbit::platform
