#include "app/window/DesktopHost.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "app/window/GameWindow.h"
#include "engine/Application.h"

namespace orbit::window {

std::unique_ptr<WindowHost> WindowHost::Make(GameWindow& window) {
    return std::make_unique<DesktopHost>(window);
}

const char* WindowHost::PlatformName() {
    return "desktop";
}

void WindowHost::AdjustSession(GameSessionOptions&) {}

void DesktopHost::TuneSoftwareRendering() const {
#ifdef __GLIBC__
    // The software rasteriser allocates and frees its per-frame binning memory each frame; left to
    // its default, malloc hands the top of the heap back and the next frame faults it all in again.
    mallopt(M_TRIM_THRESHOLD, 4 * 1024 * 1024);
#endif
    // Mesa's llvmpipe starts one rasteriser thread per core. For a phone-sized window the hand-offs
    // cost more CPU than they save; large framebuffers still get a few. A player's own setting wins,
    // and hardware drivers never read it.
    if (std::getenv("LP_NUM_THREADS")) return;
    const WindowSize& size = _window.session().window();
    const double pixels = static_cast<double>(size.width) * static_cast<double>(size.height);
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const int threads =
        std::clamp(static_cast<int>(pixels / 1.0e6), 0, static_cast<int>(std::min(4u, cores - 1)));
    setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
}

void DesktopHost::PrepareDriver() {
    TuneSoftwareRendering();
}

void DesktopHost::HintContext() {
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
}

namespace {
// GLFW's user pointer is the game window; its host is this one.
DesktopHost& Host(GLFWwindow* glfw) {
    return static_cast<DesktopHost&>(static_cast<GameWindow*>(glfwGetWindowUserPointer(glfw))->host());
}
} // namespace

void DesktopHost::Attach(GLFWwindow* glfw) {
    glfwSetWindowFocusCallback(glfw,
                               [](GLFWwindow* w, int focused) { Host(w).OnFocus(focused == GLFW_TRUE); });
    glfwSetWindowIconifyCallback(
        glfw, [](GLFWwindow* w, int iconified) { Host(w).OnIconify(iconified == GLFW_TRUE); });
}

Surface DesktopHost::Measure(GLFWwindow* glfw) {
    Surface surface;
    int windowHeight = 1;
    glfwGetFramebufferSize(glfw, &surface.framebufferWidth, &surface.framebufferHeight);
    glfwGetWindowSize(glfw, &surface.windowWidth, &windowHeight);
    return surface;
}

void DesktopHost::OnFocus(bool focused) {
    if (_window.options().Unattended()) return; // headless checks run without a window manager
    _focusPaused = !focused;
    _window.SetPaused(_focusPaused || _iconPaused);
}

void DesktopHost::OnIconify(bool iconified) {
    if (_window.options().Unattended()) return;
    _iconPaused = iconified;
    _window.SetPaused(_focusPaused || _iconPaused);
}

void DesktopHost::Play() {
    using Clock = std::chrono::steady_clock;
    GLFWwindow* glfw = _window.glfw();
    auto last = Clock::now();
    while (!glfwWindowShouldClose(glfw) && !Application::quitRequested()) {
        if (_window.paused())
            glfwWaitEventsTimeout(0.1);
        else
            glfwPollEvents();
        const auto now = Clock::now();
        _window.Frame(std::chrono::duration<double>(now - last).count());
        last = now;
        glfwSwapBuffers(glfw);
    }
}

void DesktopHost::FirstFrameShown() {
    _window.OpenAudio();
}

} // namespace orbit::window
