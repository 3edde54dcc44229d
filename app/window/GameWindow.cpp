#include "app/window/GameWindow.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/core/CommandLine.h"
#include "app/window/Gl.h"
#include "app/window/WindowChecks.h"
#include "app/window/WindowHost.h"
#include "content/ui/screens/UpgradeButtons.h"
#include "engine/Application.h"
#include "engine/Screen.h"
#include "engine/effects/AudioListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "game/balls/BallSpeedBoost.h"
#include "game/core/DebugConsoleHost.h"
#include "game/core/PublisherServices.h"
#include "game/level/LevelManager.h"
#include "platform/Clipboard.h"

namespace orbit::window {

namespace {

constexpr int kMaxCatchUpSteps = 8;    // after a long stall, drop time rather than spiral
constexpr double kLongestFrame = 0.25; // seconds; a longer gap is a stall, not play

// Names the speed-up tap control may carry, most specific first.
constexpr const char* kSpeedTapName = "SpeedUpTapArea";

// GLFW opens the X input method in the locale of the environment, and for a UTF-8 locale that means
// parsing a compose table of thousands of lines first: about 11 ms of the start. The game's text
// fields take digits, Latin letters and signs, which the plain C locale's input method gives too, so
// the environment's LC_ALL reads "C" while the window is made and is put back afterwards.
class PlainLocaleWhileOpening {
public:
    PlainLocaleWhileOpening() {
        if (const char* all = std::getenv("LC_ALL")) _saved = all;
        setenv("LC_ALL", "C", 1);
    }
    ~PlainLocaleWhileOpening() {
        if (_saved)
            setenv("LC_ALL", _saved->c_str(), 1);
        else
            unsetenv("LC_ALL");
    }
    PlainLocaleWhileOpening(const PlainLocaleWhileOpening&) = delete;
    PlainLocaleWhileOpening& operator=(const PlainLocaleWhileOpening&) = delete;

private:
    std::optional<std::string> _saved;
};

GameWindow* Self(GLFWwindow* w) {
    return static_cast<GameWindow*>(glfwGetWindowUserPointer(w));
}

// The reverse of FontAtlas::DecodeUtf8 for one code point: six bits go into each continuation byte
// and the rest into the lead. U+20AC becomes E2 82 AC, with 2 in the lead, then 02 and 2C.
std::string Utf8(unsigned cp) {
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (cp >> 18));
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

KeyCode GameKey(int key) {
    switch (key) {
    case GLFW_KEY_SPACE:
        return KeyCode::Space;
    case GLFW_KEY_1:
        return KeyCode::Digit1;
    case GLFW_KEY_2:
        return KeyCode::Digit2;
    case GLFW_KEY_3:
        return KeyCode::Digit3;
    case GLFW_KEY_4:
        return KeyCode::Digit4;
    case GLFW_KEY_5:
        return KeyCode::Digit5;
    case GLFW_KEY_6:
        return KeyCode::Digit6;
    case GLFW_KEY_ESCAPE:
        return KeyCode::Escape;
    case GLFW_KEY_GRAVE_ACCENT:
        return KeyCode::BackQuote;
    case GLFW_KEY_F1:
        return KeyCode::F1;
    case GLFW_KEY_ENTER:
        return KeyCode::Enter;
    case GLFW_KEY_BACKSPACE:
        return KeyCode::Backspace;
    default:
        return KeyCode::None;
    }
}

} // namespace

GameWindow::GameWindow(GameSession& session, WindowOptions options)
    : _session(session), _options(std::move(options)), _host(WindowHost::Make(*this)) {}

GameWindow::~GameWindow() {
    // Only takes down a backend that is still this window's own; one set by someone else in the
    // meantime stays.
    if (_audioInstalled && &AudioListener::backend() == &_audio) AudioListener::SetBackend(nullptr);
    if (_window) {
        // The clipboard functions captured the window handle, so they go before the window does.
        platform::Clipboard::Reset();
        glfwDestroyWindow(_window);
        glfwTerminate();
    }
}

// [SECTION] Window ------------------------------------------------------------------------------

GameWindow::StartUp GameWindow::StartUpStep() {
    switch (_startUpPiece++) {
    case 0:
        _host->PrepareDriver();
        _frameRenderer.BeginLoading(); // after the host set the environment: the loader reads it
        return StartUp::More;
    case 1:
        return OpenWindow() ? StartUp::More : StartUp::Failed;
    case 2:
        if (!_frameRenderer.Init()) return StartUp::Failed;
        UpdateArea();
        Application::SetTargetFrameRate(Application::kDefaultFrameRate);
        return StartUp::More;
    case 3:
        _session.Start();
        return StartUp::Done;
    default:
        return StartUp::Done;
    }
}

bool GameWindow::OpenWindow() {
    glfwSetErrorCallback(
        [](int code, const char* text) { std::fprintf(stderr, "orbitmerge: GLFW %d: %s\n", code, text); });
    const PlainLocaleWhileOpening plainLocale;
    if (!glfwInit()) {
        std::fprintf(stderr, "orbitmerge: no display to open the window on (is DISPLAY set?); "
                             "`orbitmerge script FILE` runs the game headless.\n");
        return false;
    }
    _host->HintContext();
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    glfwWindowHint(GLFW_ALPHA_BITS, 0);
    _window =
        glfwCreateWindow(_session.window().width, _session.window().height, "Orbit Merge", nullptr, nullptr);
    if (!_window) {
        std::fprintf(stderr, "orbitmerge: the window could not be created (OpenGL 3.3 core is needed).\n");
        glfwTerminate();
        return false;
    }
    glfwMakeContextCurrent(_window);
    glfwSwapInterval(_options.Unattended() ? 0 : 1);
    glfwSetWindowSizeLimits(_window, 180, 320, GLFW_DONT_CARE, GLFW_DONT_CARE);
    glfwSetWindowUserPointer(_window, this);
    glfwSetKeyCallback(_window, [](GLFWwindow* w, int key, int, int action, int mods) {
        Self(w)->OnKey(key, action, mods);
    });
    glfwSetMouseButtonCallback(
        _window, [](GLFWwindow* w, int button, int action, int) { Self(w)->OnMouseButton(button, action); });
    glfwSetCursorPosCallback(_window, [](GLFWwindow* w, double x, double y) { Self(w)->OnCursor(x, y); });
    glfwSetCharCallback(_window, [](GLFWwindow* w, unsigned cp) { Self(w)->OnChar(cp); });
    _host->Attach(_window);

    // The save code goes through the system clipboard.
    platform::Clipboard::Use(
        [w = _window](const std::string& text) { glfwSetClipboardString(w, text.c_str()); },
        [w = _window] {
            const char* text = glfwGetClipboardString(w);
            return std::string(text ? text : "");
        });
    return true;
}

void GameWindow::UpdateArea() {
    const Surface surface = _host->Measure(_window);
    _fbWidth = std::max(surface.framebufferWidth, 1);
    _fbHeight = std::max(surface.framebufferHeight, 1);
    _devicePixelRatio = surface.devicePixelRatio;
    _pixelRatio = surface.windowWidth > 0
                      ? static_cast<float>(_fbWidth) / static_cast<float>(surface.windowWidth)
                      : 1.0f;
    // The game fills the window, whatever its shape: the canvas anchors its bars to the edges.
    _area = Rect(0, 0, static_cast<float>(_fbWidth), static_cast<float>(_fbHeight));
    ApplyScreen();
}

// A start or restart resets the engine's statics, so this runs before every step too.
void GameWindow::ApplyScreen() const {
    const int width = static_cast<int>(_area.width), height = static_cast<int>(_area.height);
    if (Screen::width() != width || Screen::height() != height) Screen::SetSize(width, height);
    const float dpi = 96.0f * _pixelRatio * _devicePixelRatio;
    if (Screen::dpi() != dpi) Screen::SetDpi(dpi);
}

float GameWindow::Unit() const {
    return Canvas::DefaultScaleFactor({_area.width, _area.height});
}

bool GameWindow::ButtonCentre(const char* name, float& windowX, float& windowY) {
    if (!_session.started()) return false;
    // Showing is enough: a greyed-out button is still where the player sees it.
    ButtonLookup lookup = EventSystem::FindButtonByName(_session.scene(), name);
    if (!lookup.button || lookup.status == ButtonLookupStatus::Inactive) return false;
    const auto* rect = lookup.button->gameObject().GetComponent<RectTransform>();
    if (!rect) return false;
    const Vector2 c = rect->GetWorldRect().center();
    windowX = (_area.x + c.x) / _pixelRatio;
    windowY = (static_cast<float>(_fbHeight) - (_area.y + c.y)) / _pixelRatio;
    return true;
}

// [SECTION] Input -------------------------------------------------------------------------------

Vector2 GameWindow::ToGame(double x, double y) const {
    const float fx = static_cast<float>(x) * _pixelRatio;
    // GLFW measures y down from the top, the game up from the bottom: with a height of 1920 and a
    // ratio of 2, window y 100 becomes 1720.
    const float fy = static_cast<float>(_fbHeight) - static_cast<float>(y) * _pixelRatio;
    return {fx - _area.x, fy - _area.y};
}

void GameWindow::OnCursor(double x, double y) {
    // Two positions are kept: this one in framebuffer pixels for OverlayTap, whose rectangles are
    // in the same space, and one relative to the game area for Input.
    _pointerFb = {static_cast<float>(x) * _pixelRatio,
                  static_cast<float>(_fbHeight) - static_cast<float>(y) * _pixelRatio};
    Input::SetPointerPosition(ToGame(x, y));
}

void GameWindow::OnMouseButton(int button, int action) {
    double x = 0, y = 0;
    glfwGetCursorPos(_window, &x, &y);
    OnPointer(x, y, button, action == GLFW_PRESS);
}

void GameWindow::OnPointer(double x, double y, int button, bool down) {
    if (button < 0 || button >= Input::kButtonCount) return;
    OnCursor(x, y);
    // Overlays (advert, console) take the pointer whole while they are up.
    if (button == 0 && OverlayShowing()) {
        if (down) _pointerOnOverlay = true;
        if (!down && _pointerOnOverlay) {
            _pointerOnOverlay = false;
            OverlayTap(_pointerFb);
        }
        return;
    }
    _pointerOnOverlay = false;
    Input::SetPointer(ToGame(x, y), button, down);
}

void GameWindow::TapLayout(Vector2 layoutPoint) {
    const Vector2 screen{layoutPoint.x * Unit(), layoutPoint.y * Unit()};
    if (OverlayTap({screen.x + _area.x, screen.y + _area.y})) return;
    Input::SetPointer(screen, 0, true);
    Input::SetPointer(screen, 0, false);
}

void GameWindow::OnChar(unsigned codepoint) {
    // GLFW delivers typed characters here, already mapped through the keyboard layout; without a
    // focused field they are dropped.
    if (InputField* field = InputField::focused()) field->AppendText(Utf8(codepoint));
}

void GameWindow::OnKey(int key, int action, int /*mods*/) {
    if (action == GLFW_REPEAT) {
        if (key == GLFW_KEY_BACKSPACE)
            if (InputField* field = InputField::focused()) field->Backspace();
        return;
    }
    const bool down = action == GLFW_PRESS;
    if (KeyCode code = GameKey(key); code != KeyCode::None) Input::SetKey(code, down);
    if (!down || !_session.started()) return;

    if (InputField* field = InputField::focused()) {
        // Typing goes to the focused field, not to the game's shortcuts.
        if (key == GLFW_KEY_BACKSPACE) field->Backspace();
        if (key == GLFW_KEY_ENTER) field->Submit();
        if (key == GLFW_KEY_ESCAPE) field->Unfocus();
        return;
    }
    if (key == GLFW_KEY_F1 || key == GLFW_KEY_GRAVE_ACCENT) {
        if (DebugConsoleHost::IsActive())
            _console.SetOpen(!_console.open());
        else
            _toast.Show("The debug console is switched off", glfwGetTime());
        return;
    }
    if (key == GLFW_KEY_ESCAPE && _console.open()) {
        _console.SetOpen(false);
        return;
    }
    if (OverlayShowing() || _paused) return;
    if (key == GLFW_KEY_SPACE) SpeedTap();
    if (key >= GLFW_KEY_1 && key <= GLFW_KEY_6) PressButtonNamed(UpgradeButtons::kAll[key - GLFW_KEY_1].name);
}

void GameWindow::PressButtonNamed(const char* name) {
    ButtonLookup lookup = EventSystem::FindButtonByName(_session.scene(), name);
    if (lookup.ok()) lookup.button->Click();
}

void GameWindow::SpeedTap() {
    if (ButtonLookup lookup = EventSystem::FindButtonByName(_session.scene(), kSpeedTapName); lookup.ok()) {
        lookup.button->Click();
        return;
    }
    // No tap control in this scene: boost directly, as a tap on the play field does.
    if (LevelManager::isLevelStarted)
        if (auto* boost = _session.scene().FindObjectOfType<BallSpeedBoost>()) boost->IncreaseSpeed();
}

bool GameWindow::OverlayShowing() const {
    return AdvertShowing() || _console.open();
}

// True when an overlay took the tap (while one shows, it takes every tap).
bool GameWindow::OverlayTap(Vector2 p) {
    if (AdvertShowing()) {
        _advert.Tap(p);
        return true;
    }
    if (_console.open()) {
        _console.Tap(p);
        return true;
    }
    return false;
}

void GameWindow::OpenAudio() {
    if (!_audioInstalled && _audio.Open()) _audioInstalled = true;
}

// [SECTION] Loop --------------------------------------------------------------------------------

void GameWindow::SetPaused(bool paused) {
    // A repeated state is ignored, so the session's Pause and Resume alternate.
    if (paused == _paused || !_session.started()) return;
    _paused = paused;
    if (paused) {
        _session.Pause();
        AudioListener::SetPause(true);
    } else {
        AudioListener::SetPause(false);
        _session.Resume();
    }
}

bool GameWindow::AdvertShowing() const {
    return _session.started() && AdvertOverlay::Showing();
}

void GameWindow::Step() {
    if (!_session.started()) _session.Start();
    // A start or restart resets the engine's statics: put the window's facts back.
    if (_audioInstalled && &AudioListener::backend() != &_audio) {
        AudioListener::SetBackend(&_audio);
        _audio.SetMasterVolume(AudioListener::volume());
    }
    if (Application::platform() != WindowHost::PlatformName())
        Application::SetPlatform(WindowHost::PlatformName());
    ApplyScreen();
    if (AdvertShowing()) {
        // The game waits behind the advert; only the network's clock runs.
        PublisherServices::Instance().UpdateAdverts(kStep);
        return;
    }
    _session.Tick();
    EventSystem::ProcessPointer(&_session.scene());
}

void GameWindow::Draw() {
    UpdateArea();
    _frameRenderer.Begin(_fbWidth, _fbHeight, _area, _session.started() ? &_session.scene() : nullptr);
    const float u = Unit();
    const double now = glfwGetTime();
    if (AdvertShowing()) _advert.Draw(_painter, _area, u, now, _pointerOnOverlay ? &_pointerFb : nullptr);
    if (_console.open() && DebugConsoleHost::IsActive())
        _console.Draw(_painter, _area, u);
    else
        _console.SetOpen(false);
    _toast.Draw(_painter, _frameRenderer.font(), _area, u, now);
    if (_paused) DrawPaused();
    _frameRenderer.Finish();
    _stats.CountLayers(_painter.layersBuilt());
}

void GameWindow::DrawPaused() {
    _painter.RoundedRect(_area, Color(0, 0, 0, 0.45f), 0);
    _painter.Text(FontFace::Bold, 90 * Unit(), "Paused", _area.center().x, _area.center().y, Color::White(),
                  TextAlign::Center);
}

int GameWindow::Run() {
    WindowChecks checks(*this, _options);
    if (_options.frames > 0 && !checks.Load()) return CommandLine::kUsageExitCode; // as `script` says it
    if (_host->DrivesFrames()) {
        _host->Play();    // the browser starts the game piece by piece at its animation frames, then plays
        _drivenOn = true; // closing the tab is the quit
        return 0;
    }
    for (StartUp piece = StartUp::More; piece != StartUp::Done;)
        if ((piece = StartUpStep()) == StartUp::Failed) return 1;
    bool ok = true;
    if (_options.frames > 0)
        ok = checks.Run();
    else
        _host->Play();
    // Closing the window is the player's quit: the game saves on the quit notification.
    if (_paused) AudioListener::SetPause(false);
    _session.Shutdown();
    if (_options.stats) _stats.Print(_frame, _fbWidth, _fbHeight, _frameRenderer);
    return ok ? 0 : 1;
}

// Once the first frame is on screen: what waits on the disk or a sound device is kept out of it.
void GameWindow::FinishStartUp() {
    _startUpFinished = true;
    _session.FirstFrameShown();
    _host->FirstFrameShown();
}

void GameWindow::Frame(double elapsedSeconds, bool seen) {
    if (_frame > 0 && !_startUpFinished) FinishStartUp();
    const auto wall0 = FrameStats::Clock::now();
    const double cpu0 = FrameStats::CpuSeconds();
    _accumulator += std::min(elapsedSeconds, kLongestFrame);
    if (_paused) {
        _accumulator = 0;
    } else {
        int steps = 0;
        while (_accumulator >= kStep && steps < kMaxCatchUpSteps) {
            Step();
            _accumulator -= kStep;
            ++steps;
        }
        if (steps == kMaxCatchUpSteps) _accumulator = 0;
    }
    if (seen) Draw();
    if (_options.stats) glFinish(); // the frame's time includes the GPU's
    _stats.Record(wall0, cpu0);
    ++_frame;
}

} // namespace orbit::window
