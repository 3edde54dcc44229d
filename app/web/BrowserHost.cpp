#include "app/web/BrowserHost.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/web/WebPage.h"
#include "app/window/GameWindow.h"
#include "engine/ui/Image.h"
#include "game/core/LoadingScreen.h"
#include "platform/Database.h"

namespace orbit::window {

namespace {
constexpr const char* kFetchedRemoteConfig = "/remote-config.json"; // the page's copy of the one beside it
} // namespace

std::unique_ptr<WindowHost> WindowHost::Make(GameWindow& window) {
    return std::make_unique<web::BrowserHost>(window);
}

const char* WindowHost::PlatformName() {
    return "web";
}

void WindowHost::AdjustSession(GameSessionOptions& options) {
    using web::WebPage;
    if (WebPage::StorageAvailable()) {
        options.dataDir = WebPage::kDataDir;
        orbit::platform::Database::SetCommitObserver(&WebPage::SaveCommitted);
    } else {
        options.inMemory = true; // the page says that progress will not be kept
    }
    if (std::error_code ec; options.remoteConfig.empty() && std::filesystem::exists(kFetchedRemoteConfig, ec))
        options.remoteConfig = kFetchedRemoteConfig;
}

} // namespace orbit::window

namespace orbit::web {

using window::GameWindow;
using window::Surface;

namespace {
constexpr const char* kCanvas = "#canvas";
// Where frames come too slowly the canvas draws fewer pixels, but never fewer than this many per
// CSS pixel: texts stay readable.
constexpr double kLowestPixelRatio = 1.5;

double DevicePixelRatio() {
    return std::max(emscripten_get_device_pixel_ratio(), 0.5);
}
BrowserHost* browserHost = nullptr;
} // namespace

BrowserHost::BrowserHost(GameWindow& window)
    : _window(window), _budget(static_cast<float>(std::min(1.0, kLowestPixelRatio / DevicePixelRatio()))) {
    browserHost = this;
}

BrowserHost::~BrowserHost() {
    if (browserHost == this) browserHost = nullptr;
}

BrowserHost* BrowserHost::current() {
    return browserHost;
}

void BrowserHost::HintContext() {
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
}

void BrowserHost::Attach(GLFWwindow*) {
    emscripten_set_visibilitychange_callback(
        this, EM_TRUE, [](int, const EmscriptenVisibilityChangeEvent* e, void* self) -> EM_BOOL {
            // The game saves on the pause; the page copies the save to IndexedDB.
            static_cast<BrowserHost*>(self)->_window.SetPaused(e->hidden != 0);
            return EM_FALSE;
        });
}

// The canvas's drawing buffer follows its CSS box times the device pixel ratio, so a 3x phone
// draws every one of its pixels (fewer while the frame budget is missed); the page lays the box
// out (web/index.html). Set on the element
// itself: GLFW's own resizing asks for full screen when the size matches the screen's.
Surface BrowserHost::SizeCanvas() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    Surface surface;
    surface.devicePixelRatio = static_cast<float>(DevicePixelRatio()) * _budget.scale();
    surface.framebufferWidth =
        std::max(1, static_cast<int>(std::lround(cssWidth * surface.devicePixelRatio)));
    surface.framebufferHeight =
        std::max(1, static_cast<int>(std::lround(cssHeight * surface.devicePixelRatio)));
    surface.windowWidth = surface.framebufferWidth; // the window's coordinates are the canvas's pixels
    int width = 0, height = 0;
    emscripten_get_canvas_element_size(kCanvas, &width, &height);
    if (width != surface.framebufferWidth || height != surface.framebufferHeight)
        emscripten_set_canvas_element_size(kCanvas, surface.framebufferWidth, surface.framebufferHeight);
    return surface;
}

Surface BrowserHost::Measure(GLFWwindow*) {
    const Surface surface = SizeCanvas();
    _devicePixelRatio = surface.devicePixelRatio;
    return surface;
}

void BrowserHost::Play() {
    // From here the browser calls Frame() at each animation frame.
    emscripten_set_main_loop_arg([](void* self) { static_cast<BrowserHost*>(self)->Frame(); }, this, 0,
                                 false);
}

// The start-up takes one piece per animation frame, so the page paints and answers between them.
void BrowserHost::Frame() {
    if (!_started) {
        const GameWindow::StartUp piece = _window.StartUpStep();
        if (piece == GameWindow::StartUp::Failed) {
            emscripten_cancel_main_loop();
            WebPage::Failed("the window or its renderer could not start");
        }
        _started = piece == GameWindow::StartUp::Done;
        return;
    }
    const double now = emscripten_get_now() / 1000.0;
    // Under the page's loading view only the first frame is drawn, which readies the renderer.
    _window.Frame(_lastFrameSeconds < 0 ? GameWindow::kStep : now - _lastFrameSeconds,
                  _playable || _lastFrameSeconds < 0);
    if (_playable) _budget.Frame(now - _lastFrameSeconds); // the next frame's SizeCanvas follows it
    _lastFrameSeconds = now;
    if (!_playable) FollowLoadingScreen();
}

// One bar from the first byte to the first frame that takes taps: the page's loading view stays
// over the game's own loading screen and goes on filling with it, and goes when it has gone.
void BrowserHost::FollowLoadingScreen() {
    const auto* screen =
        _window.session().started() ? _window.session().scene().FindObjectOfType<LoadingScreen>() : nullptr;
    if (!screen) {
        _playable = true;
        WebPage::Playable();
        return;
    }
    const float fraction = screen->ProgressImage ? screen->ProgressImage->fillAmount() : 0.0f;
    if (fraction != _loadingShown) WebPage::Loading(_loadingShown = fraction);
}

void BrowserHost::FirstFrameShown() {
    WebPage::FirstFrame();
}

// The first finger is the mouse: it presses where it lands, drags, and lifts where it leaves. The
// page keeps the other fingers, and the browser's own gestures, away from the canvas.
void BrowserHost::OnTouch(int phase, double cssX, double cssY) {
    const double x = cssX * _devicePixelRatio, y = cssY * _devicePixelRatio;
    if (phase == kTouchMove)
        _window.OnCursor(x, y);
    else
        _window.OnPointer(x, y, 0, phase == kTouchDown);
}

} // namespace orbit::web

extern "C" {
using orbit::web::BrowserHost;

// The page's hooks (web/page/).
EMSCRIPTEN_KEEPALIVE void orbit_web_quit() {
    if (auto* host = BrowserHost::current()) host->window().session().Quit();
}

// A browser lets sound start only from a tap or a key: until then the game plays silent, and it
// makes its sounds only once they can be heard. Called from the page's first tap or key press.
EMSCRIPTEN_KEEPALIVE void orbit_web_unlock_audio() {
    if (auto* host = BrowserHost::current()) host->window().OpenAudio();
}

// phase 0: the first finger lands, 1: it moves, 2: it lifts (or the touch is cancelled).
EMSCRIPTEN_KEEPALIVE void orbit_web_touch(int phase, double cssX, double cssY) {
    if (auto* host = BrowserHost::current()) host->OnTouch(phase, cssX, cssY);
}
}
