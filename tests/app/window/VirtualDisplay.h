#pragma once
// A private X server (Xvfb) for the window's tests, so they draw the same picture everywhere:
// Mesa's software renderer on a 24-bit screen. Started once per test process, stopped at its end.
#include <string>

struct GLFWwindow;

namespace orbit::testing {

class VirtualDisplay {
public:
    // Starts Xvfb on a free display and points DISPLAY at it. False (with `why`) when it cannot.
    static bool Ensure(std::string& why);
    static void Stop();
    // Environment for child processes: DISPLAY and the software renderer.
    static const std::string& display();
    // Initialises GLFW and opens a hidden GL 3.3 core window of that size, its context made current.
    // Null when it cannot; the caller ends GLFW either way.
    static GLFWwindow* OpenHiddenWindow(int width, int height);
};

} // namespace orbit::testing
