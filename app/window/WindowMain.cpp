#include "app/window/WindowMain.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>

#include "app/core/CliValues.h"
#include "app/window/GameWindow.h"
#include "app/window/WindowHost.h"
#include "content/PublishedRemoteConfig.h"
#include "content/services/LocalPublisherServices.h"
#include "game/core/PublisherServices.h"
#include "game/services/RateUsPanel.h"
#include "platform/UrlOpener.h"

namespace {

constexpr double kWindowAdvertSeconds = 5.0; // on screen, an advert lasts long enough to be seen

// Every start is a fresh world: the hooks put the window's services in again each time.
void HookStarts(GameSession& session, const WindowOptions& window) {
    // A player's rating opens the store page with the desktop's handler. A run no player watches
    // keeps the recording one: a test run never starts programs on the machine.
    if (!window.Unattended()) {
        static orbit::platform::UrlOpener launcher(orbit::platform::UrlOpener::Mode::Launch);
        session.AddStartHook([](GameSession&) { RateUsPanel::UseUrlOpener(&launcher); });
    }
    session.AddStartHook([](GameSession&) {
        auto* local = dynamic_cast<LocalPublisherServices*>(&PublisherServices::Instance());
        if (!local) return;
        auto settings = local->adNetwork().Settings();
        if (settings.advertSeconds <= 0) settings.advertSeconds = kWindowAdvertSeconds;
        local->adNetwork().SetSettings(settings);
    });
}

} // namespace

void AddWindowOptions(CLI::App& play, WindowOptions& options) {
    CliValues::Whole(
        play, "--frames", 1, 100000000, [&options](long long n) { options.frames = static_cast<int>(n); },
        "a whole number of frames, at least 1",
        "run exactly N frames (one step and one draw each, no waiting for the display), then exit")
        ->type_name("N");
    CliValues::Text(play, "--screenshot", options.screenshot, "a file",
                    "write the last of the N frames as PNG")
        ->type_name("FILE.png");
    CliValues::Text(play, "--script", options.script, "a file", "scenario commands run between the frames")
        ->type_name("FILE");
    play.add_flag("--stats", options.stats, "print frame times, start-up time and peak memory at exit");
    play.callback([&options] {
        if (!options.screenshot.empty() && options.frames < 1)
            throw CLI::ValidationError("--screenshot needs --frames N (the picture is the last of N frames)");
    });
}

int RunWindow(const GameSessionOptions& sessionOptions, const WindowOptions& window) {
    GameSessionOptions options = sessionOptions;
    options.platform = orbit::window::WindowHost::PlatformName();
    options.holdSavesUntilShown = true;
    options.fallbackRemoteConfig = std::string(PublishedRemoteConfig::Text()); // what players are served
    orbit::window::WindowHost::AdjustSession(options);
    auto session = std::make_unique<GameSession>(options, &std::cerr);
    HookStarts(*session, window);
    auto gameWindow = std::make_unique<orbit::window::GameWindow>(*session, window);
    const int code = gameWindow->Run();
    if (gameWindow->drivenOn()) {
        // The page drives the frames after main() returns: the session and the window live on
        // with the page.
        static_cast<void>(gameWindow.release());
        static_cast<void>(session.release());
    }
    return code;
}
