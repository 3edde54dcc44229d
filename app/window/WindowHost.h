#pragma once
// What the game window needs from the platform it runs on, one host per build: the desktop's
// (app/window/DesktopHost.cpp) and the browser's (app/web/BrowserHost.cpp).
#include <memory>

struct GLFWwindow;
struct GameSessionOptions;

namespace orbit::window {

class GameWindow;

// The drawing surface as the host measures it.
struct Surface {
    int framebufferWidth = 1, framebufferHeight = 1;
    int windowWidth = 1;        // in the coordinates pointer events come in
    float devicePixelRatio = 1; // the browser's CSS pixel to canvas pixel; 1 on the desktop
};

class WindowHost {
public:
    // This build's host for `window`.
    static std::unique_ptr<WindowHost> Make(GameWindow& window);
    // What Application::platform() reports while the window drives the game.
    static const char* PlatformName();
    // What this platform adds to the session (the browser's data folder and remote values).
    static void AdjustSession(GameSessionOptions& options);
    virtual ~WindowHost() = default;

    // Before GLFW starts: what the GL driver reads when it loads.
    virtual void PrepareDriver() {}
    // After GLFW started, before the window is made: the context asked for.
    virtual void HintContext() = 0;
    // After: the platform's own events (focus or the page's visibility, touch) reach the window.
    virtual void Attach(GLFWwindow* glfw) = 0;
    virtual Surface Measure(GLFWwindow* glfw) = 0;
    // True when the platform drives the start-up and the frames itself after Play() returns (the
    // browser); otherwise Play() is called once the window has started, and returns at the end.
    virtual bool DrivesFrames() const { return false; }
    virtual void Play() = 0;
    // The first frame is on screen.
    virtual void FirstFrameShown() = 0;
};

} // namespace orbit::window
