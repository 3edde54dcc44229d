#include "app/window/WindowMain.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/window/GameWindow.h"
#include "game/services/LocalPublisherServices.h"
#include "game/services/RateUsPanel.h"
#include "platform/UrlOpener.h"
#include "game/services/PublisherServices.h"

namespace {

constexpr double kWindowAdvertSeconds = 5.0;  // on screen, an advert lasts long enough to be seen

bool ParseInt(const std::string& text, int& out) {
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || v < 0 || v > 100000000) return false;
    out = static_cast<int>(v);
    return true;
}

} // namespace

bool TakeWindowOptions(std::vector<std::string>& arguments, WindowOptions& options, std::string& error) {
    std::vector<std::string> rest;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= arguments.size()) {
                error = a + " needs a value";
                return false;
            }
            out = arguments[++i];
            return true;
        };
        std::string v;
        if (a == "--frames") {
            if (!value(v)) return false;
            if (!ParseInt(v, options.frames) || options.frames < 1) {
                error = "--frames takes a whole number of frames, at least 1 (got " + v + ")";
                return false;
            }
        } else if (a == "--screenshot") {
            if (!value(options.screenshot)) return false;
        } else if (a == "--script") {
            if (!value(options.script)) return false;
        } else if (a == "--window") {
            if (!value(v)) return false;
            auto x = v.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h) || w < 90 || h < 160) {
                error = "--window takes WIDTHxHEIGHT, at least 90x160 (got " + v + ")";
                return false;
            }
            options.width = w;
            options.height = h;
        } else if (a == "--stats") {
            options.stats = true;
        } else {
            rest.push_back(a);
        }
    }
    if (!options.screenshot.empty() && options.frames < 1) {
        error = "--screenshot needs --frames N (the picture is the last of N frames)";
        return false;
    }
    arguments = std::move(rest);
    return true;
}

int RunWindow(const GameSessionOptions& sessionOptions, const WindowOptions& window) {
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        // A player's rating opens the store page with the desktop's handler. Every start resets the
        // panel's statics, so the hook puts the launching opener back each time. The headless checks
        // (--frames) keep the recording one: a test run never starts programs on the machine.
        static orbit::platform::UrlOpener launcher(orbit::platform::UrlOpener::Mode::Launch);
        const bool launch = window.frames == 0;
        GameSession::AddStartHook([launch](GameSession&) {
            if (launch) RateUsPanel::UseUrlOpener(&launcher);
        });
        GameSession::AddStartHook([](GameSession&) {
            auto* local = dynamic_cast<LocalPublisherServices*>(&PublisherServices::Instance());
            if (!local) return;
            auto settings = local->adNetwork().Settings();
            if (settings.advertSeconds <= 0) settings.advertSeconds = kWindowAdvertSeconds;
            local->adNetwork().SetSettings(settings);
        });
    }
    GameSessionOptions options = sessionOptions;
    options.platform = "desktop";
    GameSession session(options, &std::cerr);
    orbit::window::GameWindow gameWindow(session, window);
    return gameWindow.Run();
}
