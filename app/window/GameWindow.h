#pragma once
// The desktop driver of a GameSession. Index:
//   [Window]    GLFW window, GL context, the game filling the window, high-DPI framebuffer
//   [Input]     pointer and keys into orbit::Input; taps reach the UI through EventSystem
//   [Loop]      fixed 60 Hz steps catching up with the clock, one draw per display frame (the
//               same Frame() for the desktop loop and the browser's animation frames);
//               focus loss / iconify / a hidden page = application pause, close = quit (saves)
//   [Browser]   the web build: DPR-sized canvas, touch, page visibility, hooks for the page
//   [Overlays]  the simulated network's adverts (the game waits meanwhile), the debug console
//   [Checks]    --frames / --screenshot / --script, frame statistics
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/window/FrameRenderer.h"
#include "app/window/OpenAlAudio.h"
#include "app/window/WindowMain.h"
#include "engine/input/Input.h"
#include "engine/ui/Rect.h"

struct GLFWwindow;
class ScriptRunner;

namespace orbit::window {

class GameWindow {
public:
    using Clock = std::chrono::steady_clock;

    GameWindow(GameSession& session, WindowOptions options);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // 0 on a normal end; 1 when the window or GL could not start or a scenario line failed. In the
    // browser it returns once the page drives the frames; the window must then outlive the call.
    int Run();
#ifdef __EMSCRIPTEN__
    // What the page's hooks reach in the web build.
    GameSession& session() {
        return _session;
    }
    static constexpr int kTouchDown = 0, kTouchMove = 1, kTouchUp = 2;
    void OnTouch(int phase, double cssX, double cssY);
    void UnlockAudio();
    // The centre of the showing button named `name`, in the canvas's CSS pixels (origin top-left).
    bool ButtonCentre(const char* name, float& cssX, float& cssY);
#endif

private:
    // [Window]
    bool Open();
    void TuneSoftwareRendering() const;
    void UpdateArea();
    // Framebuffer pixels per unit of the 1080 x 1920 layout, as the canvas scales it.
    float Unit() const;
    // [Input]
    Vector2 ToGame(double windowX, double windowY) const;
    void OnKey(int key, int action, int mods);
    void OnMouseButton(int button, int action);
    void OnCursor(double x, double y);
    void OnChar(unsigned codepoint);
    void OnFocus(bool focused);
    void OnIconify(bool iconified);
    void OnPointer(double windowX, double windowY, int button, bool down);
    void PressButtonNamed(const char* name);
    void SpeedTap();
    // [Loop]
    void Frame();
    void RunFrames();
    void RunUntilClosed();
    void Step();
    void Draw();
    void SetPaused(bool paused);
    bool AdvertShowing() const;
#ifdef __EMSCRIPTEN__
    // [Browser]
    void SizeCanvas(int& width, int& height);
    void OpenBrowserInput();
    void OnPageHidden(bool hidden);
#endif
    // [Overlays]
    void DrawAdvert();
    void DrawConsole();
    void DrawToast();
    bool OverlayTap(Vector2 framebufferPoint);
    void Toast(std::string text);
    // [Checks]
    bool RunScriptUntilWait(std::string& error);
    bool WriteScreenshot(const std::string& path);
    void PrintStats();
    void FinishStartUp();

    GameSession& _session;
    WindowOptions _options;
    GLFWwindow* _window = nullptr;
    FrameRenderer _frameRenderer;
    Painter2D& _painter = _frameRenderer.painter();
    FontAtlas& _font = _frameRenderer.font();
    OpenAlAudio _audio;
    bool _audioInstalled = false;

    int _fbWidth = 1, _fbHeight = 1;
    Rect _area;            // the game area in framebuffer pixels: the whole framebuffer
    float _pixelRatio = 1; // framebuffer pixels per window coordinate
    Vector2 _pointerFb;    // last pointer position, framebuffer pixels (y up)
    bool _pointerOnOverlay = false;
    float _devicePixelRatio = 1; // the browser's CSS pixel to canvas pixel

    Clock::time_point _lastFrame{};
    double _accumulator = 0; // real time not yet stepped, seconds
    bool _paused = false;
    bool _focusPaused = false, _iconPaused = false;
    bool _consoleOpen = false;
    struct ConsoleRow {
        Rect rect;
        std::string option;
        int delta; // 0: an action; otherwise the step added to a number field
    };
    std::vector<ConsoleRow> _consoleRows;
    Rect _advertControl;
    std::string _toast;
    double _toastUntil = 0;

    // Scenario (--script)
    std::vector<std::string> _scriptLines;
    size_t _scriptNext = 0;
    int _waitFrames = 0;
    std::unique_ptr<ScriptRunner> _runner;
    bool _scriptFailed = false;

    // Statistics
    std::vector<double> _frameCpuMs, _frameWallMs;
    double _firstFrameMs = -1;
    long _frame = 0;
    long _layersBuilt = 0;         // UI layers drawn into over the run (--stats)
    bool _startUpFinished = false; // the first frame was shown: saves commit, audio runs
};

} // namespace orbit::window
