#pragma once
// Facts about the running program that the game may ask for. The drivers (window, script, sim)
// read quitRequested() after every frame and end the run when it is set.
#include <string>
#include <utility>

namespace orbit {

class Application {
public:
    static constexpr int kDefaultFrameRate = 60;

    // Frames per second the driver aims at; values below 1 mean "as fast as the display allows",
    // which the drivers treat as the default 60 since the game step is fixed at 1/60 s.
    static int targetFrameRate() { return _targetFrameRate; }
    static void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }

    // True while a driver runs the game loop (set by the drivers).
    static bool isPlaying() { return _isPlaying; }
    static void SetPlaying(bool playing) { _isPlaying = playing; }

    // Asks the driver to end the run after the current frame.
    static void Quit() { _quitRequested = true; }
    static bool quitRequested() { return _quitRequested; }

    // "desktop", "web" or "headless"; set by the driver at start.
    static const std::string& platform() { return _platform; }
    static void SetPlatform(std::string platform) { _platform = std::move(platform); }
    static bool isMobilePlatform() { return _platform == "web-mobile"; }

    // False when nothing will draw the scene (the sim): work only the player would see, texts,
    // effects and trails, is skipped. The game's own results never depend on it.
    static bool isDrawn() { return _isDrawn; }
    static void SetDrawn(bool drawn) { _isDrawn = drawn; }

    static void ResetStatics();

private:
    static int _targetFrameRate;
    static bool _isPlaying;
    static bool _quitRequested;
    static bool _isDrawn;
    static std::string _platform;
};

} // namespace orbit
