#pragma once
// The window's headless checks: --frames N runs exactly N frames of the player's own Frame(), each
// given one fixed step, playing a --script's commands as the frames go by, and writes the last
// frame to --screenshot as PNG. The scenario is the one of `orbitmerge script` (ScriptRunner), its
// waits played with the window's frames, and two commands of the window's own:
//   click X Y              a pointer press and release at a point of the 1080 x 1920 layout
//   key NAME               a key press: space, 1 ... 6, f1 or escape
#include <memory>
#include <string>
#include <vector>

#include "app/core/ScriptRunner.h"
#include "app/window/WindowMain.h"

namespace orbit::window {

class GameWindow;

class WindowChecks {
public:
    WindowChecks(GameWindow& window, const WindowOptions& options);
    ~WindowChecks();

    // Reads the scenario; false with a message when it cannot be read.
    bool Load();
    // Runs the frames; false when a scenario line failed or the screenshot could not be written.
    bool Run();

private:
    bool RunScriptUntilWait(std::string& error);
    std::vector<ScriptRunner::DriverCommand> OwnCommands();
    bool WriteScreenshot(const std::string& path);

    GameWindow& _window;
    const WindowOptions& _options;
    std::vector<std::string> _lines;
    size_t _next = 0;
    long long _waitFrames = 0;
    std::unique_ptr<ScriptRunner> _runner;
};

} // namespace orbit::window
