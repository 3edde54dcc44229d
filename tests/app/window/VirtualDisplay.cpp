/*
 * Starts one Xvfb server for the whole test process and opens hidden OpenGL 3.3 windows on it. The
 * child reports its display number through a pipe, and that number goes into DISPLAY, so Ensure
 * has to succeed before OpenHiddenWindow initialises GLFW. The outcome is kept in file-level state
 * shared by later calls, and a GoogleTest environment stops the server after the tests.
 */
#include "app/window/VirtualDisplay.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace orbit::testing {

namespace {

pid_t server = 0;
std::string displayName;
bool tried = false;
bool ok = false;
std::string failure;

class StopAtExit : public ::testing::Environment {
public:
    void TearDown() override { VirtualDisplay::Stop(); }
};
[[maybe_unused]] ::testing::Environment* const kRegistered =
    ::testing::AddGlobalTestEnvironment(new StopAtExit);

} // namespace

bool VirtualDisplay::Ensure(std::string& why) {
    // A failed start is not retried: later callers get the same reason at once.
    if (tried) {
        why = failure;
        return ok;
    }
    tried = true;
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    int fds[2];
    if (pipe(fds) != 0) {
        failure = why = "no pipe for Xvfb";
        return false;
    }
    server = fork();
    if (server == 0) {
        close(fds[0]);
        std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        // _exit skips the exit handlers and stdio buffers the child copied from the test process.
        _exit(127);
    }
    // With the parent's write end closed, a child that dies ends the read below instead of leaving
    // it blocked.
    close(fds[1]);
    char buffer[32] = {};
    // The number may arrive in pieces; reading at most 31 bytes keeps a terminating zero in the
    // buffer.
    ssize_t n = 0, got = 0;
    // Xvfb writes the display number followed by a newline once it accepts connections.
    while (got < static_cast<ssize_t>(sizeof buffer) - 1 &&
           (n = read(fds[0], buffer + got, sizeof buffer - 1 - got)) > 0) {
        got += n;
        if (std::memchr(buffer, '\n', static_cast<size_t>(got))) break;
    }
    close(fds[0]);
    if (server < 0 || got <= 0) {
        failure = why = "Xvfb did not start (install xvfb: scripts/install-deps.sh)";
        Stop();
        return false;
    }
    // Appended rather than concatenated: GCC 12 at -O3 sees a false overlap in ":" + string.
    displayName.assign(1, ':');
    // "99\n" gives ":99".
    displayName.append(buffer, std::strcspn(buffer, "\n"));
    setenv("DISPLAY", displayName.c_str(), 1);
    ok = true;
    return true;
}

void VirtualDisplay::Stop() {
    if (server > 0) {
        kill(server, SIGTERM);
        int status = 0;
        // Reaps the child so that no zombie stays behind.
        waitpid(server, &status, 0);
    }
    server = 0;
}

const std::string& VirtualDisplay::display() {
    return displayName;
}

GLFWwindow* VirtualDisplay::OpenHiddenWindow(int width, int height) {
    if (!glfwInit()) return nullptr;
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    GLFWwindow* window = glfwCreateWindow(width, height, "tests", nullptr, nullptr);
    if (window) glfwMakeContextCurrent(window);
    return window;
}

} // namespace orbit::testing
