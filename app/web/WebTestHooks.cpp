// What only the browser suite and the benchmarks call (tests/web, bench/web): the game's state,
// a line of the scenario language, where a button is. Linked into the test page only (web/Site.cmake).
#include <emscripten/emscripten.h>

#include <iostream>
#include <string>

#include "app/core/ScriptRunner.h"
#include "app/core/StatePrinter.h"
#include "app/web/BrowserHost.h"
#include "app/window/GameWindow.h"

using orbit::web::BrowserHost;

namespace {
GameSession* StartedSession() {
    auto* host = BrowserHost::current();
    return host && host->window().session().started() ? &host->window().session() : nullptr;
}
} // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE const char* orbit_web_state() {
    static std::string state;
    GameSession* session = StartedSession();
    state = session ? StatePrinter::State(session->scene()) : "";
    return state.c_str();
}

// One line of the scenario language of `orbitmerge script` (the benchmarks set a level up with
// it); the reason when it cannot run, empty when it ran.
EMSCRIPTEN_KEEPALIVE const char* orbit_web_script(const char* line) {
    static std::string error;
    error.clear();
    GameSession* session = StartedSession();
    if (!session) return "the game has not started";
    static ScriptRunner runner(*session, std::cout, std::cerr);
    if (!runner.RunLine(line, error) && error.empty()) error = "failed";
    return error.c_str();
}

// "X Y" of the named button's centre in the canvas's CSS pixels, empty when it is not showing.
EMSCRIPTEN_KEEPALIVE const char* orbit_web_button(const char* name) {
    static std::string where;
    where.clear();
    float x = 0, y = 0;
    if (auto* host = BrowserHost::current(); host && host->window().ButtonCentre(name, x, y)) {
        const float ratio = host->window().devicePixelRatio();
        where = std::to_string(x / ratio) + " " + std::to_string(y / ratio);
    }
    return where.c_str();
}
}
