#include "app/window/GameWindow.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <malloc.h>
#include <sys/resource.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "app/core/ScriptRunner.h"
#include "app/window/Gl.h"
#include "app/window/IconPainter.h"
#include "content/services/LocalPublisherServices.h"
#include "engine/Application.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/effects/AudioListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "game/balls/BallSpeedBoost.h"
#include "game/core/DebugConsoleHost.h"
#include "game/core/PublisherServices.h"
#include "game/level/LevelManager.h"
#include "platform/Clipboard.h"
#ifdef __EMSCRIPTEN__
#include "app/core/StatePrinter.h"
#include "app/web/WebPage.h"
#include "engine/ui/RectTransform.h"
#endif

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace orbit::window {

namespace {

using Clock = std::chrono::steady_clock;
// Taken as early as static initialisation allows: the reference for "time to the first frame".
const Clock::time_point kProcessStart = Clock::now();

constexpr double kStep = GameSession::FrameSeconds;
constexpr int kMaxCatchUpSteps = 8; // after a long stall, drop time rather than spiral

// The priced buttons in the order of the keys 1 ... 6.
const char* const kUpgradeButtons[6] = {"AddBallButton", "MergeButton",     "AddRingButton",
                                        "IncomeButton",  "AddSystemButton", "NextLevelButton"};
// Names the speed-up tap control may carry, most specific first.
const char* const kSpeedTapNames[] = {"SpeedUpTapArea", "SpeedTapArea", "SpeedUpButton", "TapArea",
                                      "SpeedButton"};

double CpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    auto i = static_cast<size_t>(
        std::clamp(p * static_cast<double>(v.size() - 1), 0.0, static_cast<double>(v.size() - 1)));
    return v[i];
}

orbit::platform::SimulatedAdNetwork* AdNetwork() {
    auto* local = dynamic_cast<LocalPublisherServices*>(&PublisherServices::Instance());
    return local ? &local->adNetwork() : nullptr;
}

GameWindow* Self(GLFWwindow* w) {
    return static_cast<GameWindow*>(glfwGetWindowUserPointer(w));
}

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

} // namespace

GameWindow::GameWindow(GameSession& session, WindowOptions options)
    : _session(session), _options(std::move(options)) {}

GameWindow::~GameWindow() {
    if (_audioInstalled && &AudioListener::backend() == &_audio) AudioListener::SetBackend(nullptr);
    if (_window) {
        platform::Clipboard::Reset();
        glfwDestroyWindow(_window);
        glfwTerminate();
    }
}

// [SECTION] Window ------------------------------------------------------------------------------

void GameWindow::TuneSoftwareRendering() const {
#ifdef __GLIBC__
    // The software rasteriser allocates and frees its per-frame binning memory each frame; left to
    // its default, malloc hands the top of the heap back and the next frame faults it all in again.
    mallopt(M_TRIM_THRESHOLD, 4 * 1024 * 1024);
#endif
    // Mesa's llvmpipe starts one rasteriser thread per core. For a phone-sized window the hand-offs
    // cost more CPU than they save; large framebuffers still get a few. A player's own setting wins,
    // and hardware drivers never read it.
    if (std::getenv("LP_NUM_THREADS")) return;
    const double pixels =
        static_cast<double>(_session.window().width) * static_cast<double>(_session.window().height);
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const int threads =
        std::clamp(static_cast<int>(pixels / 1.0e6), 0, static_cast<int>(std::min(4u, cores - 1)));
    setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
}

bool GameWindow::Open() {
#ifndef __EMSCRIPTEN__
    TuneSoftwareRendering(); // before GLFW, which loads the GL driver
#endif
    _frameRenderer.BeginLoading(); // after the environment is set: the loader reads it
    glfwSetErrorCallback(
        [](int code, const char* text) { std::fprintf(stderr, "orbitmerge: GLFW %d: %s\n", code, text); });
    if (!glfwInit()) {
        std::fprintf(stderr, "orbitmerge: no display to open the window on (is DISPLAY set?); "
                             "`orbitmerge script FILE` runs the game headless.\n");
        return false;
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
#ifdef __EMSCRIPTEN__
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
#else
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
#endif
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
    glfwSwapInterval(_options.frames > 0 ? 0 : 1);
    glfwSetWindowSizeLimits(_window, 180, 320, GLFW_DONT_CARE, GLFW_DONT_CARE);
    glfwSetWindowUserPointer(_window, this);
    glfwSetKeyCallback(_window, [](GLFWwindow* w, int key, int, int action, int mods) {
        Self(w)->OnKey(key, action, mods);
    });
    glfwSetMouseButtonCallback(
        _window, [](GLFWwindow* w, int button, int action, int) { Self(w)->OnMouseButton(button, action); });
    glfwSetCursorPosCallback(_window, [](GLFWwindow* w, double x, double y) { Self(w)->OnCursor(x, y); });
    glfwSetCharCallback(_window, [](GLFWwindow* w, unsigned cp) { Self(w)->OnChar(cp); });
#ifdef __EMSCRIPTEN__
    OpenBrowserInput();
#else
    glfwSetWindowFocusCallback(_window,
                               [](GLFWwindow* w, int focused) { Self(w)->OnFocus(focused == GLFW_TRUE); });
    glfwSetWindowIconifyCallback(
        _window, [](GLFWwindow* w, int iconified) { Self(w)->OnIconify(iconified == GLFW_TRUE); });
#endif

    // The save code goes through the system clipboard.
    platform::Clipboard::Use(
        [w = _window](const std::string& text) { glfwSetClipboardString(w, text.c_str()); },
        [w = _window] {
            const char* text = glfwGetClipboardString(w);
            return std::string(text ? text : "");
        });

    if (!_frameRenderer.Init()) return false;
    UpdateArea();
    return true;
}

void GameWindow::UpdateArea() {
    int w = 1, h = 1, ww = 1;
#ifdef __EMSCRIPTEN__
    SizeCanvas(w, h); // the window's coordinates are the canvas's pixels
    ww = w;
#else
    int wh = 1;
    glfwGetFramebufferSize(_window, &w, &h);
    glfwGetWindowSize(_window, &ww, &wh);
#endif
    _fbWidth = std::max(w, 1);
    _fbHeight = std::max(h, 1);
    _pixelRatio = ww > 0 ? static_cast<float>(_fbWidth) / static_cast<float>(ww) : 1.0f;
    // The game fills the window, whatever its shape: the canvas anchors its bars to the edges.
    _area = Rect(0, 0, static_cast<float>(_fbWidth), static_cast<float>(_fbHeight));
    if (Screen::width() != _fbWidth || Screen::height() != _fbHeight) Screen::SetSize(_fbWidth, _fbHeight);
    Screen::SetDpi(96.0f * _pixelRatio * _devicePixelRatio);
}

float GameWindow::Unit() const {
    return std::min(_area.width / 1080.0f, _area.height / 1920.0f);
}

// [SECTION] Input -------------------------------------------------------------------------------

Vector2 GameWindow::ToGame(double x, double y) const {
    const float fx = static_cast<float>(x) * _pixelRatio;
    const float fy = static_cast<float>(_fbHeight) - static_cast<float>(y) * _pixelRatio;
    return {fx - _area.x, fy - _area.y};
}

void GameWindow::OnCursor(double x, double y) {
    _pointerFb = {static_cast<float>(x) * _pixelRatio,
                  static_cast<float>(_fbHeight) - static_cast<float>(y) * _pixelRatio};
    Input::SetPointerPosition(ToGame(x, y));
}

void GameWindow::OnMouseButton(int button, int action) {
    double x = 0, y = 0;
    glfwGetCursorPos(_window, &x, &y);
    OnPointer(x, y, button, action == GLFW_PRESS);
}

// A mouse button or the first finger, at a point in window coordinates.
void GameWindow::OnPointer(double x, double y, int button, bool down) {
    if (button < 0 || button >= Input::kButtonCount) return;
    OnCursor(x, y);
    // Overlays (advert, console) take the pointer whole while they are up.
    if (button == 0 && (AdvertShowing() || _consoleOpen)) {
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

void GameWindow::OnChar(unsigned codepoint) {
    if (InputField* field = InputField::focused()) field->AppendText(Utf8(codepoint));
}

void GameWindow::OnKey(int key, int action, int /*mods*/) {
    if (action == GLFW_REPEAT) {
        if (key == GLFW_KEY_BACKSPACE)
            if (InputField* field = InputField::focused()) field->Backspace();
        return;
    }
    const bool down = action == GLFW_PRESS;
    KeyCode code = KeyCode::None;
    switch (key) {
    case GLFW_KEY_SPACE:
        code = KeyCode::Space;
        break;
    case GLFW_KEY_1:
        code = KeyCode::Digit1;
        break;
    case GLFW_KEY_2:
        code = KeyCode::Digit2;
        break;
    case GLFW_KEY_3:
        code = KeyCode::Digit3;
        break;
    case GLFW_KEY_4:
        code = KeyCode::Digit4;
        break;
    case GLFW_KEY_5:
        code = KeyCode::Digit5;
        break;
    case GLFW_KEY_6:
        code = KeyCode::Digit6;
        break;
    case GLFW_KEY_ESCAPE:
        code = KeyCode::Escape;
        break;
    case GLFW_KEY_GRAVE_ACCENT:
        code = KeyCode::BackQuote;
        break;
    case GLFW_KEY_F1:
        code = KeyCode::F1;
        break;
    case GLFW_KEY_ENTER:
        code = KeyCode::Enter;
        break;
    case GLFW_KEY_BACKSPACE:
        code = KeyCode::Backspace;
        break;
    default:
        break;
    }
    if (code != KeyCode::None) Input::SetKey(code, down);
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
            _consoleOpen = !_consoleOpen;
        else
            Toast("The debug console is switched off");
        return;
    }
    if (key == GLFW_KEY_ESCAPE && _consoleOpen) {
        _consoleOpen = false;
        return;
    }
    if (AdvertShowing() || _consoleOpen || _paused) return;
    if (key == GLFW_KEY_SPACE) SpeedTap();
    if (key >= GLFW_KEY_1 && key <= GLFW_KEY_6) PressButtonNamed(kUpgradeButtons[key - GLFW_KEY_1]);
}

void GameWindow::PressButtonNamed(const char* name) {
    ButtonLookup lookup = EventSystem::FindButtonByName(_session.scene(), name);
    if (lookup.ok()) lookup.button->Click();
}

void GameWindow::SpeedTap() {
    for (const char* name : kSpeedTapNames) {
        ButtonLookup lookup = EventSystem::FindButtonByName(_session.scene(), name);
        if (lookup.ok()) {
            lookup.button->Click();
            return;
        }
    }
    // No tap control in this scene: boost directly, as a tap on the play field does.
    if (LevelManager::isLevelStarted)
        if (auto* boost = _session.scene().FindObjectOfType<BallSpeedBoost>()) boost->IncreaseSpeed();
}

void GameWindow::OnFocus(bool focused) {
    if (_options.frames > 0) return; // headless checks run without a window manager
    _focusPaused = !focused;
    SetPaused(_focusPaused || _iconPaused);
}

void GameWindow::OnIconify(bool iconified) {
    if (_options.frames > 0) return;
    _iconPaused = iconified;
    SetPaused(_focusPaused || _iconPaused);
}

// [SECTION] Loop --------------------------------------------------------------------------------

void GameWindow::SetPaused(bool paused) {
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
    if (!_session.started()) return false;
    auto* network = AdNetwork();
    return network && network->IsShowingAdvert();
}

void GameWindow::Step() {
    if (!_session.started()) _session.Start();
    // A start or restart resets the engine's statics: put the window's facts back.
    if (_audioInstalled && &AudioListener::backend() != &_audio) {
        AudioListener::SetBackend(&_audio);
        _audio.SetMasterVolume(AudioListener::volume());
    }
    if (Application::platform() != kWindowPlatform) Application::SetPlatform(kWindowPlatform);
    if (Screen::width() != static_cast<int>(_area.width) ||
        Screen::height() != static_cast<int>(_area.height))
        Screen::SetSize(static_cast<int>(_area.width), static_cast<int>(_area.height));
    if (Screen::dpi() != 96.0f * _pixelRatio) Screen::SetDpi(96.0f * _pixelRatio);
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
    if (AdvertShowing()) DrawAdvert();
    if (_consoleOpen && DebugConsoleHost::IsActive())
        DrawConsole();
    else
        _consoleOpen = false;
    DrawToast();
    if (_paused) {
        _painter.RoundedRect(_area, Color(0, 0, 0, 0.45f), 0);
        const float u = Unit();
        _painter.Text(FontFace::Bold, 90 * u, "Paused", _area.center().x, _area.center().y, Color::White(),
                      TextAlign::Center);
    }
    _frameRenderer.Finish();
    _layersBuilt += _painter.layersBuilt();
}

int GameWindow::Run() {
    if (!Open()) return 1;
    if (!_options.script.empty()) {
        std::ifstream in(_options.script);
        if (!in) {
            std::fprintf(stderr, "orbitmerge: cannot read the scenario %s\n", _options.script.c_str());
            return 1;
        }
        for (std::string line; std::getline(in, line);)
            _scriptLines.push_back(line);
        _runner = std::make_unique<ScriptRunner>(_session, std::cout, std::cerr);
    }
    Application::SetTargetFrameRate(Application::kDefaultFrameRate);
    _session.Start();
    _lastFrame = Clock::now();
#ifdef __EMSCRIPTEN__
    // From here the browser calls Frame() at each animation frame; closing the tab is the quit.
    emscripten_set_main_loop_arg([](void* self) { static_cast<GameWindow*>(self)->Frame(); }, this, 0, false);
    return 0;
#else
    if (_options.frames > 0)
        RunFrames();
    else
        RunUntilClosed();
    // Closing the window is the player's quit: the game saves on the quit notification.
    if (_paused) AudioListener::SetPause(false);
    _session.Shutdown();
    if (_options.stats) PrintStats();
    return _scriptFailed ? 1 : 0;
#endif
}

// Once the first frame is on screen: what waits on the disk or a sound device is kept out of it.
void GameWindow::FinishStartUp() {
    _startUpFinished = true;
    _session.FirstFrameShown();
#ifndef __EMSCRIPTEN__
    if (_audio.Open()) _audioInstalled = true; // the browser's waits for the first tap (UnlockAudio)
#endif
}

void GameWindow::RunFrames() {
    for (_frame = 0; _frame < _options.frames && !glfwWindowShouldClose(_window); ++_frame) {
        if (_frame > 0 && !_startUpFinished) FinishStartUp();
        glfwPollEvents();
        const auto wall0 = Clock::now();
        const double cpu0 = CpuSeconds();
        if (_runner && _waitFrames == 0 && !_scriptFailed) {
            std::string error;
            if (!RunScriptUntilWait(error)) {
                std::fprintf(stderr, "%s:%zu: %s\n", _options.script.c_str(), _scriptNext, error.c_str());
                _scriptFailed = true;
                break;
            }
        }
        Step();
        if (_waitFrames > 0) --_waitFrames;
        Draw();
        if (_options.stats) glFinish();
        _frameCpuMs.push_back((CpuSeconds() - cpu0) * 1000.0);
        _frameWallMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - wall0).count());
        if (_firstFrameMs < 0)
            _firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - kProcessStart).count();
        if (_frame + 1 == _options.frames && !_options.screenshot.empty() &&
            !WriteScreenshot(_options.screenshot))
            _scriptFailed = true;
        glfwSwapBuffers(_window);
        if (Application::quitRequested()) break;
    }
}

void GameWindow::RunUntilClosed() {
    while (!glfwWindowShouldClose(_window) && !Application::quitRequested()) {
        if (_paused)
            glfwWaitEventsTimeout(0.1);
        else
            glfwPollEvents();
        Frame();
        glfwSwapBuffers(_window);
    }
}

void GameWindow::Frame() {
    if (_frame > 0 && !_startUpFinished) FinishStartUp();
    const auto now = Clock::now();
    _accumulator += std::min(std::chrono::duration<double>(now - _lastFrame).count(), 0.25);
    _lastFrame = now;
    const double cpu0 = CpuSeconds();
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
    Draw();
    _frameCpuMs.push_back((CpuSeconds() - cpu0) * 1000.0);
    _frameWallMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - now).count());
    if (_frameCpuMs.size() > 100000) _frameCpuMs.erase(_frameCpuMs.begin(), _frameCpuMs.begin() + 50000);
    if (_frameWallMs.size() > 100000) _frameWallMs.erase(_frameWallMs.begin(), _frameWallMs.begin() + 50000);
    if (_firstFrameMs < 0) {
        _firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - kProcessStart).count();
#ifdef __EMSCRIPTEN__
        web::WebPage::FirstFrame();
#endif
    }
    ++_frame;
}

// [SECTION] Browser -----------------------------------------------------------------------------

#ifdef __EMSCRIPTEN__

namespace {
constexpr const char* kCanvas = "#canvas";
GameWindow* browserWindow = nullptr; // the page's hooks below reach the one window
} // namespace

bool GameWindow::ButtonCentre(const char* name, float& cssX, float& cssY) {
    if (!_session.started()) return false;
    // Showing is enough: a greyed-out button is still where the player sees it.
    ButtonLookup lookup = EventSystem::FindButtonByName(_session.scene(), name);
    if (!lookup.button || lookup.status == ButtonLookupStatus::Inactive) return false;
    const auto* rect = lookup.button->gameObject().GetComponent<RectTransform>();
    if (!rect) return false;
    const Vector2 c = rect->GetWorldRect().center();
    const float ratio = _pixelRatio * _devicePixelRatio;
    cssX = (_area.x + c.x) / ratio;
    cssY = (static_cast<float>(_fbHeight) - (_area.y + c.y)) / ratio;
    return true;
}

// The canvas's drawing buffer follows its CSS box times the device pixel ratio, so a 3x phone
// draws every one of its pixels; the page lays the box out (web/index.html). Set on the element
// itself: GLFW's own resizing asks for full screen when the size matches the screen's.
void GameWindow::SizeCanvas(int& width, int& height) {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    _devicePixelRatio = static_cast<float>(std::max(emscripten_get_device_pixel_ratio(), 0.5));
    width = std::max(1, static_cast<int>(std::lround(cssWidth * _devicePixelRatio)));
    height = std::max(1, static_cast<int>(std::lround(cssHeight * _devicePixelRatio)));
    int current = 0, currentHeight = 0;
    emscripten_get_canvas_element_size(kCanvas, &current, &currentHeight);
    if (current != width || currentHeight != height)
        emscripten_set_canvas_element_size(kCanvas, width, height);
}

void GameWindow::OpenBrowserInput() {
    browserWindow = this;
    emscripten_set_visibilitychange_callback(
        this, EM_TRUE, [](int, const EmscriptenVisibilityChangeEvent* e, void* self) -> EM_BOOL {
            static_cast<GameWindow*>(self)->OnPageHidden(e->hidden != 0);
            return EM_FALSE;
        });
}

// The first finger is the mouse: it presses where it lands, drags, and lifts where it leaves. The
// page keeps the other fingers, and the browser's own gestures, away from the canvas.
void GameWindow::OnTouch(int phase, double cssX, double cssY) {
    // The window's coordinates are canvas pixels.
    const double x = cssX * _devicePixelRatio, y = cssY * _devicePixelRatio;
    if (phase == kTouchMove)
        OnCursor(x, y);
    else
        OnPointer(x, y, 0, phase == kTouchDown);
}

// A browser lets sound start only from a tap or a key: until then the game plays silent, and it
// makes its sounds only once they can be heard.
void GameWindow::UnlockAudio() {
    if (!_audioInstalled && _audio.Open()) _audioInstalled = true;
}

void GameWindow::OnPageHidden(bool hidden) {
    SetPaused(hidden); // the game saves on the pause; the page copies the save to IndexedDB
}

extern "C" {
// The page's hooks (web/index.html and the browser tests).
EMSCRIPTEN_KEEPALIVE void orbit_web_quit() {
    if (browserWindow) browserWindow->session().Quit();
}

// Called from the page's first tap or key press.
EMSCRIPTEN_KEEPALIVE void orbit_web_unlock_audio() {
    if (browserWindow) browserWindow->UnlockAudio();
}

// phase 0: the first finger lands, 1: it moves, 2: it lifts (or the touch is cancelled).
EMSCRIPTEN_KEEPALIVE void orbit_web_touch(int phase, double cssX, double cssY) {
    if (browserWindow) browserWindow->OnTouch(phase, cssX, cssY);
}

EMSCRIPTEN_KEEPALIVE const char* orbit_web_state() {
    static std::string state;
    state = browserWindow && browserWindow->session().started()
                ? StatePrinter::State(browserWindow->session().scene())
                : "";
    return state.c_str();
}

// One line of the scenario language of `orbitmerge script` (the benchmarks set a level up with
// it); the reason when it cannot run, empty when it ran.
EMSCRIPTEN_KEEPALIVE const char* orbit_web_script(const char* line) {
    static std::string error;
    error.clear();
    if (!browserWindow || !browserWindow->session().started()) return "the game has not started";
    static ScriptRunner runner(browserWindow->session(), std::cout, std::cerr);
    if (!runner.RunLine(line, error) && error.empty()) error = "failed";
    return error.c_str();
}

// "X Y" of the named button's centre in the canvas's CSS pixels, empty when it is not showing.
EMSCRIPTEN_KEEPALIVE const char* orbit_web_button(const char* name) {
    static std::string where;
    float x = 0, y = 0;
    where = browserWindow && browserWindow->ButtonCentre(name, x, y)
                ? std::to_string(x) + " " + std::to_string(y)
                : "";
    return where.c_str();
}
}

#endif

// [SECTION] Overlays ----------------------------------------------------------------------------

void GameWindow::Toast(std::string text) {
    _toast = std::move(text);
    _toastUntil = glfwGetTime() + 2.0;
}

void GameWindow::DrawToast() {
    if (_toast.empty() || glfwGetTime() > _toastUntil) return;
    const float u = Unit();
    float w = _font.loaded() ? _font.Measure(FontFace::Bold, 44 * u, _toast) + 80 * u : 600 * u;
    Rect r(_area.center().x - w / 2, _area.y + 260 * u, w, 100 * u);
    _painter.RoundedRect(r, Color(0.1f, 0.1f, 0.14f, 0.85f), 50 * u);
    _painter.Text(FontFace::Bold, 44 * u, _toast, r.center().x, r.center().y - 16 * u, Color::White(),
                  TextAlign::Center);
}

void GameWindow::DrawAdvert() {
    auto* network = AdNetwork();
    if (!network) return;
    const float u = Unit();
    const Rect& a = _area;
    const bool rewarded = network->ShowingKind() == orbit::platform::AdvertKind::Rewarded;
    _painter.Gradient(a, Color(0.16f, 0.10f, 0.32f), Color(0.03f, 0.03f, 0.08f));
    // A house advert: a little orbit of balls around a glowing core.
    const Vector2 c{a.center().x, a.center().y + 160 * u};
    const float t = static_cast<float>(glfwGetTime());
    _painter.Glow(c, 330 * u, Color(1.0f, 0.75f, 0.3f, 0.35f));
    _painter.Circle(c, 250 * u, Color(1, 1, 1, 0.25f), 4 * u);
    const Color balls[4] = {Color(0.36f, 0.72f, 1.0f), Color(1.0f, 0.45f, 0.55f), Color(0.45f, 0.9f, 0.5f),
                            Color(1.0f, 0.8f, 0.25f)};
    for (int i = 0; i < 4; ++i) {
        float ang = t * 1.3f + static_cast<float>(i) * 1.5708f;
        IconPainter::Pictogram(_painter, "ball",
                               {c.x + 250 * u * std::cos(ang), c.y + 250 * u * std::sin(ang)}, 120 * u,
                               balls[i]);
    }
    IconPainter::Pictogram(_painter, "star", c, 170 * u, Color(1.0f, 0.85f, 0.3f));
    _painter.Text(FontFace::Bold, 84 * u, "ORBIT MERGE", a.center().x, a.center().y - 250 * u, Color::White(),
                  TextAlign::Center);
    _painter.Text(FontFace::Regular, 46 * u,
                  rewarded ? "Watch to the end for your reward" : "Thanks for playing!", a.center().x,
                  a.center().y - 330 * u, Color(1, 1, 1, 0.8f), TextAlign::Center);
    _painter.Text(FontFace::Regular, 34 * u, "Advertisement", a.xMin() + 40 * u, a.yMax() - 80 * u,
                  Color(1, 1, 1, 0.55f));

    // Countdown: seconds left in a ring that empties.
    const double remaining = network->AdvertRemainingSeconds();
    const double total = std::max(network->Settings().advertSeconds, 0.001);
    const Vector2 cc{a.center().x, a.yMin() + 300 * u};
    _painter.Circle(cc, 90 * u, Color(1, 1, 1, 0.15f));
    const float fraction = static_cast<float>(std::clamp(remaining / total, 0.0, 1.0));
    Rect clip(cc.x - 95 * u, cc.y - 95 * u, 190 * u * fraction, 190 * u);
    _painter.RoundedRect(Rect(cc.x - 90 * u, cc.y - 90 * u, 180 * u, 180 * u), Color(1.0f, 0.8f, 0.25f),
                         90 * u, 10 * u, &clip);
    char seconds[16];
    std::snprintf(seconds, sizeof seconds, "%d", static_cast<int>(std::ceil(remaining)));
    _painter.Text(FontFace::Bold, 80 * u, seconds, cc.x, cc.y - 28 * u, Color::White(), TextAlign::Center);

    // Skip (rewarded: forfeits the reward) or close control, top right.
    const char* label = rewarded ? "Skip" : "Close";
    _advertControl = Rect(a.xMax() - 260 * u, a.yMax() - 150 * u, 220 * u, 100 * u);
    _painter.RoundedRect(_advertControl, Color(1, 1, 1, 0.18f), 50 * u);
    _painter.RoundedRect(_advertControl, Color(1, 1, 1, 0.6f), 50 * u, 3 * u);
    _painter.Text(FontFace::Bold, 44 * u, rewarded ? "Skip \xE2\x96\xB6" : "Close \xC3\x97",
                  _advertControl.center().x, _advertControl.center().y - 16 * u, Color::White(),
                  TextAlign::Center);
    (void)label;
}

void GameWindow::DrawConsole() {
    const float u = Unit();
    const Rect& a = _area;
    _painter.RoundedRect(a, Color(0, 0, 0, 0.55f), 0);
    Rect panel(a.x + 60 * u, a.y + 260 * u, a.width - 120 * u, a.height - 420 * u);
    _painter.RoundedRect(panel, Color(0.12f, 0.13f, 0.18f, 0.96f), 36 * u);
    _painter.Text(FontFace::Bold, 56 * u, "Debug console", panel.xMin() + 50 * u, panel.yMax() - 100 * u,
                  Color::White());
    _painter.Text(FontFace::Regular, 32 * u, "F1 or ` to close", panel.xMax() - 50 * u, panel.yMax() - 96 * u,
                  Color(1, 1, 1, 0.5f), TextAlign::Right);
    _consoleRows.clear();
    float y = panel.yMax() - 170 * u;
    const float rowH = 110 * u;
    std::string category;
    for (const auto& option : DebugConsoleHost::Console().Options()) {
        if (y - rowH < panel.yMin() + 20 * u) break;
        if (option.category != category) {
            category = option.category;
            _painter.Text(FontFace::Bold, 34 * u, category, panel.xMin() + 50 * u, y - 40 * u,
                          Color(1.0f, 0.8f, 0.35f));
            y -= 60 * u;
        }
        Rect row(panel.xMin() + 40 * u, y - rowH + 10 * u, panel.width - 80 * u, rowH - 20 * u);
        _painter.RoundedRect(row, Color(1, 1, 1, 0.08f), 20 * u);
        if (option.IsNumber()) {
            std::string text = option.name + ": " + std::to_string(option.getNumber());
            _painter.Text(FontFace::Regular, 40 * u, text, row.xMin() + 30 * u, row.center().y - 14 * u,
                          Color::White());
            Rect minus(row.xMax() - 250 * u, row.y + 8 * u, 110 * u, row.height - 16 * u);
            Rect plus(row.xMax() - 125 * u, row.y + 8 * u, 110 * u, row.height - 16 * u);
            for (auto [r, t, d] : {std::tuple{minus, "\xE2\x88\x92", -1}, std::tuple{plus, "+", 1}}) {
                _painter.RoundedRect(r, Color(0.3f, 0.55f, 1.0f), 18 * u);
                _painter.Text(FontFace::Bold, 50 * u, t, r.center().x, r.center().y - 18 * u, Color::White(),
                              TextAlign::Center);
                _consoleRows.push_back({r, option.name, d});
            }
        } else {
            _painter.Text(FontFace::Regular, 40 * u, "\xE2\x96\xB6  " + option.name, row.xMin() + 30 * u,
                          row.center().y - 14 * u, Color::White());
            _consoleRows.push_back({row, option.name, 0});
        }
        y -= rowH;
    }
    if (DebugConsoleHost::Console().Options().empty())
        _painter.Text(FontFace::Regular, 40 * u, "No options yet", panel.center().x, panel.center().y,
                      Color(1, 1, 1, 0.6f), TextAlign::Center);
}

bool GameWindow::OverlayTap(Vector2 p) {
    if (AdvertShowing()) {
        if (_advertControl.Contains(p))
            if (auto* network = AdNetwork()) network->Skip();
        return true;
    }
    if (_consoleOpen) {
        for (const ConsoleRow& row : _consoleRows) {
            if (!row.rect.Contains(p)) continue;
            auto& console = DebugConsoleHost::Console();
            if (row.delta == 0) {
                console.Invoke(row.option);
            } else if (const auto* option = console.Find(row.option)) {
                console.SetNumber(row.option, option->getNumber() + row.delta);
            }
            return true;
        }
        return true;
    }
    return false;
}

// [SECTION] Checks ------------------------------------------------------------------------------

bool GameWindow::RunScriptUntilWait(std::string& error) {
    while (_scriptNext < _scriptLines.size()) {
        std::string line = _scriptLines[_scriptNext++];
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string command;
        if (!(words >> command)) continue;
        if (command == "frames" || command == "seconds") {
            double amount = -1;
            if (!(words >> amount) || amount < 0) {
                error = "`" + command + "` needs a number that is not negative";
                return false;
            }
            _waitFrames = static_cast<int>(std::lround(command == "frames" ? amount : amount * 60.0));
            if (_waitFrames > 0) return true;
            continue;
        }
        if (command == "click") {
            // A real pointer press and release at a point of the 1080 x 1920 layout (origin bottom-left).
            float x = 0, y = 0;
            if (!(words >> x >> y)) {
                error = "`click` needs X Y in layout units (1080 x 1920, origin bottom-left)";
                return false;
            }
            Vector2 screen{x * Unit(), y * Unit()};
            Vector2 fb{screen.x + _area.x, screen.y + _area.y};
            if (AdvertShowing() || _consoleOpen) {
                OverlayTap(fb);
            } else {
                Input::SetPointer(screen, 0, true);
                Input::SetPointer(screen, 0, false);
            }
            _waitFrames = 1; // the tap lands in the next frame
            return true;
        }
        if (command == "key") {
            std::string name;
            words >> name;
            int key = name == "space"    ? GLFW_KEY_SPACE
                      : name == "f1"     ? GLFW_KEY_F1
                      : name == "escape" ? GLFW_KEY_ESCAPE
                                         : 0;
            if (name.size() == 1 && name[0] >= '1' && name[0] <= '6') key = GLFW_KEY_1 + (name[0] - '1');
            if (key == 0) {
                error = "`key` takes space, 1 ... 6, f1 or escape";
                return false;
            }
            OnKey(key, GLFW_PRESS, 0);
            OnKey(key, GLFW_RELEASE, 0);
            continue;
        }
        if (!_runner->RunLine(line, error)) return false;
    }
    return true;
}

bool GameWindow::WriteScreenshot(const std::string& path) {
    std::vector<unsigned char> pixels = _frameRenderer.ReadPixels();
    if (!stbi_write_png(path.c_str(), _fbWidth, _fbHeight, 4, pixels.data(), _fbWidth * 4)) {
        std::fprintf(stderr, "orbitmerge: cannot write the screenshot %s\n", path.c_str());
        return false;
    }
    return true;
}

void GameWindow::PrintStats() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::fprintf(
        stderr,
        "frames %ld at %dx%d: frame cpu median %.2f ms p99 %.2f ms; wall median %.2f ms p99 %.2f ms; "
        "first frame %.0f ms after start; peak memory %.1f MB; last frame %d meshes, %d widgets, %d 2D "
        "draws; %ld UI layers drawn into\n",
        _frame, _fbWidth, _fbHeight, Percentile(_frameCpuMs, 0.5), Percentile(_frameCpuMs, 0.99),
        Percentile(_frameWallMs, 0.5), Percentile(_frameWallMs, 0.99), _firstFrameMs,
        static_cast<double>(usage.ru_maxrss) / 1024.0, _frameRenderer.sceneRenderer().drawnMeshes(),
        _frameRenderer.uiRenderer().drawnGraphics(), _painter.drawCalls(), _layersBuilt);
}

} // namespace orbit::window
