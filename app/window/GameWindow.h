#pragma once
// The window driver of a GameSession, the same on the desktop and in the browser:
//   [Window]  GLFW window, GL context, the game filling the window, high-DPI framebuffer
//   [Input]   pointer and keys into orbit::Input; taps reach the UI through EventSystem
//   [Loop]    Frame(): fixed 60 Hz steps catching up with the time given, then one draw; focus loss,
//             iconify or a hidden page = application pause, close = quit (saves)
// What differs by platform lives in its host (WindowHost: app/window/DesktopHost.cpp and
// app/web/BrowserHost.cpp); the overlays are small classes of their own; the headless checks
// (--frames/--script/--screenshot) drive this same Frame() with a fixed step (WindowChecks).
#include <chrono>
#include <memory>
#include <string>

#include "app/window/AdvertOverlay.h"
#include "app/window/ConsoleOverlay.h"
#include "app/window/FrameRenderer.h"
#include "app/window/FrameStats.h"
#include "app/window/OpenAlAudio.h"
#include "app/window/ToastOverlay.h"
#include "app/window/WindowMain.h"
#include "engine/Input.h"
#include "engine/ui/Rect.h"

struct GLFWwindow;

namespace orbit::window {

class WindowHost;

class GameWindow {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr double kStep = GameSession::kFrameSeconds;

    GameWindow(GameSession& session, WindowOptions options);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // 0 on a normal end; 1 when the window or GL could not start or a check failed. In the browser
    // it returns once the page drives the frames (drivenOn()); the window must then outlive the call.
    int Run();
    bool drivenOn() const { return _drivenOn; }

    // [Start-up] The start in pieces (the font, the window, the renderer, the session), so that a
    // browser can paint and answer between them: each call runs the next.
    enum class StartUp { More, Done, Failed };
    StartUp StartUpStep();

    // [Loop] One frame: the steps `elapsedSeconds` of game time is worth (catching up at most a
    // few), then one draw. The player's loop passes the clock's time, the checks exactly kStep. A
    // frame no one can see (the page covers the game while it loads) is stepped, not drawn.
    void Frame(double elapsedSeconds, bool seen = true);
    void SetPaused(bool paused);
    bool paused() const { return _paused; }
    long frame() const { return _frame; }

    // [Input] A mouse button or the first finger, at a point in window coordinates (top-left).
    void OnPointer(double windowX, double windowY, int button, bool down);
    void OnCursor(double windowX, double windowY);
    void OnKey(int key, int action, int mods);
    // A press and release at a point of the 1080 x 1920 layout (origin bottom-left).
    void TapLayout(Vector2 layoutPoint);
    // The sound starts (a browser allows it only after a gesture).
    void OpenAudio();

    // The centre of the showing button named `name` in window coordinates (top-left); false when
    // it is not showing.
    bool ButtonCentre(const char* name, float& windowX, float& windowY);

    GameSession& session() { return _session; }
    const WindowOptions& options() const { return _options; }
    GLFWwindow* glfw() { return _window; }
    WindowHost& host() { return *_host; }
    FrameRenderer& renderer() { return _frameRenderer; }
    const FrameStats& stats() const { return _stats; }
    float devicePixelRatio() const { return _devicePixelRatio; }
    int framebufferWidth() const { return _fbWidth; }
    int framebufferHeight() const { return _fbHeight; }

private:
    // [Window]
    bool OpenWindow();
    void UpdateArea();
    void ApplyScreen() const;
    // Framebuffer pixels per unit of the layout (1080 x 1920, turned in a wide window), as the canvas scales
    // it.
    float Unit() const;
    // [Input]
    Vector2 ToGame(double windowX, double windowY) const;
    void OnMouseButton(int button, int action);
    void OnChar(unsigned codepoint);
    void PressButtonNamed(const char* name);
    void SpeedTap();
    bool OverlayShowing() const;
    bool OverlayTap(Vector2 framebufferPoint);
    // [Loop]
    void Step();
    void Draw();
    void DrawPaused();
    bool AdvertShowing() const;
    void FinishStartUp();

    GameSession& _session;
    WindowOptions _options;
    std::unique_ptr<WindowHost> _host;
    GLFWwindow* _window = nullptr;
    FrameRenderer _frameRenderer;
    Painter2D& _painter = _frameRenderer.painter();
    OpenAlAudio _audio;
    bool _audioInstalled = false;

    int _fbWidth = 1, _fbHeight = 1;
    Rect _area;                  // the game area in framebuffer pixels: the whole framebuffer
    float _pixelRatio = 1;       // framebuffer pixels per window coordinate
    float _devicePixelRatio = 1; // the browser's CSS pixel to canvas pixel (1 on the desktop)
    Vector2 _pointerFb;          // last pointer position, framebuffer pixels (y up)
    bool _pointerOnOverlay = false;

    double _accumulator = 0; // game time not yet stepped, seconds
    bool _paused = false;

    AdvertOverlay _advert;
    ConsoleOverlay _console;
    ToastOverlay _toast;

    FrameStats _stats;
    long _frame = 0;
    bool _startUpFinished = false; // the first frame was shown: saves commit, audio runs
    bool _drivenOn = false;
    int _startUpPiece = 0;
};

} // namespace orbit::window
