#pragma once
// Facts about the running program that the game may ask for. The drivers (window, script, sim)
// read quitRequested() after every frame and end the run when it is set.
#include <string>
#include <utility>

#include "engine/World.h"

namespace orbit {

class Application {
public:
    static constexpr int kDefaultFrameRate = 60;

    // Frames per second the driver aims at; values below 1 mean "as fast as the display allows",
    // which the drivers treat as the default 60 since the game step is fixed at 1/60 s.
    static int targetFrameRate() { return Held().targetFrameRate; }
    static void SetTargetFrameRate(int fps) { Held().targetFrameRate = fps; }

    // True while a driver runs the game loop (set by the drivers).
    static bool isPlaying() { return Held().isPlaying; }
    static void SetPlaying(bool playing) { Held().isPlaying = playing; }

    // Asks the driver to end the run after the current frame.
    static void Quit() { Held().quitRequested = true; }
    static bool quitRequested() { return Held().quitRequested; }

    // "desktop", "web" or "headless"; set by the driver at start.
    static const std::string& platform() { return Held().platform; }
    static void SetPlatform(std::string platform) { Held().platform = std::move(platform); }
    static bool isMobilePlatform() { return Held().platform == "web-mobile"; }

    // False when nothing will draw the scene (the sim): work only the player would see, texts,
    // effects and trails, is skipped. The game's own results never depend on it.
    static bool isDrawn() { return Held().isDrawn; }
    static void SetDrawn(bool drawn) { Held().isDrawn = drawn; }

private:
    struct State {
        int targetFrameRate = kDefaultFrameRate;
        bool isPlaying = false;
        bool quitRequested = false;
        bool isDrawn = true;
        std::string platform = "headless";
    };
    static State& Held() { return World::Get<State>(); }
};

} // namespace orbit
