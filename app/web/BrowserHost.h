#pragma once
// The browser's host (emscripten): a WebGL 2 context on the page's canvas, sized to its CSS box
// times the device pixel ratio; the page's visibility as the application pause; the page's touch
// and first gesture (web/page/) reach the game through the orbit_web_* exports; the browser
// drives the frames at its animation frames.
#include "app/window/FrameBudget.h"
#include "app/window/WindowHost.h"

namespace orbit::web {

class BrowserHost : public window::WindowHost {
public:
    static constexpr int kTouchDown = 0, kTouchMove = 1, kTouchUp = 2;

    explicit BrowserHost(window::GameWindow& window);
    ~BrowserHost() override;

    // The one window the page's hooks reach; null before it opens.
    static BrowserHost* current();
    window::GameWindow& window() { return _window; }

    void HintContext() override;
    void Attach(GLFWwindow* glfw) override;
    window::Surface Measure(GLFWwindow* glfw) override;
    bool DrivesFrames() const override { return true; }
    void Play() override;
    void FirstFrameShown() override;

    // A finger in the canvas's CSS pixels (origin top-left).
    void OnTouch(int phase, double cssX, double cssY);
    // The canvas's drawing buffer for its CSS box: the one place the canvas's size is decided.
    window::Surface SizeCanvas();

private:
    void Frame();
    void FollowLoadingScreen();

    window::GameWindow& _window;
    float _devicePixelRatio = 1;
    double _lastFrameSeconds = -1;
    bool _started = false;
    bool _playable = false;
    window::FrameBudget _budget;
    float _loadingShown = -1;
};

} // namespace orbit::web
