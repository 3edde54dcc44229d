/*
 * Drives a GameWindow for a limited number of frames and feeds it script lines in between. Load
 * comes before Run, as it fills the lines and makes the runner; without a runner the frames simply
 * pass. Run and RunScriptUntilWait share the next line's index and the count of frames still to
 * wait: lines are interpreted in one go until one asks for a wait, and resume once the frames have
 * used it up.
 */
#include "app/window/WindowChecks.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <cstdio>
#include <iostream>
#include <sstream>

#include "app/core/ScriptCommand.h"
#include "app/core/ScriptRunner.h"
#include "app/window/GameWindow.h"
#include "engine/Application.h"
#include "platform/InputFile.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace orbit::window {

// Both arguments are kept by reference and must outlive this object.
WindowChecks::WindowChecks(GameWindow& window, const WindowOptions& options)
    : _window(window), _options(options) {}

WindowChecks::~WindowChecks() = default;

bool WindowChecks::Load() {
    if (_options.script.empty()) return true;
    const platform::InputFile::Read read =
        platform::InputFile::ReadAll(_options.script, ScriptCommand::kMaxScriptBytes);
    if (!read.ok) {
        std::fprintf(stderr, "orbitmerge: cannot read the scenario %s: %s\n", _options.script.c_str(),
                     read.error.c_str());
        return false;
    }
    std::istringstream in(read.text);
    // Blank lines are kept too, so an index into the list still matches the line in the file.
    for (std::string line; std::getline(in, line);)
        _lines.push_back(line);
    _runner = std::make_unique<ScriptRunner>(_window.session(), std::cout, std::cerr, OwnCommands());
    return true;
}

bool WindowChecks::Run() {
    GLFWwindow* glfw = _window.glfw();
    for (long n = 0; n < _options.frames && !glfwWindowShouldClose(glfw); ++n) {
        glfwPollEvents();
        if (_runner && _waitFrames == 0) {
            std::string error;
            if (!RunScriptUntilWait(error)) {
                // The index was advanced before the line ran, so it is already the line number
                // counted from 1: the third line has index 2 and is reported as 3.
                std::fprintf(stderr, "%s:%zu: %s\n", _options.script.c_str(), _next, error.c_str());
                return false;
            }
        }
        _window.Frame(GameWindow::kStep);
        // The frame just run counts towards the wait, so a wait of 3 puts exactly three frames
        // before the next script line.
        if (_waitFrames > 0) --_waitFrames;
        // Read before the swap, because the back buffer's contents are undefined after it.
        if (n + 1 == _options.frames && !_options.screenshot.empty() && !WriteScreenshot(_options.screenshot))
            return false;
        glfwSwapBuffers(glfw);
        if (Application::quitRequested()) break;
    }
    return true;
}

bool WindowChecks::RunScriptUntilWait(std::string& error) {
    while (_next < _lines.size()) {
        long long wait = 0;
        if (!_runner->Interpret(_lines[_next++], wait, error)) return false;
        if (wait > 0) {
            _waitFrames = wait;
            return true;
        }
    }
    return true;
}

std::vector<ScriptRunner::DriverCommand> WindowChecks::OwnCommands() {
    auto click = [this](const std::string& arguments, long long& wait, std::string& error) {
        std::istringstream words(arguments);
        float x = 0, y = 0;
        std::string extra;
        // Reading a further word must fail, so "click 10 20 30" is refused.
        if (!(words >> x >> y) || words >> extra) {
            error = "click needs X Y in layout units (1080 x 1920, origin bottom-left)";
            return false;
        }
        _window.TapLayout({x, y});
        wait = 1; // the tap lands in the next frame
        return true;
    };
    auto key = [this](const std::string& name, long long&, std::string& error) {
        int key = name == "space"    ? GLFW_KEY_SPACE
                  : name == "f1"     ? GLFW_KEY_F1
                  : name == "escape" ? GLFW_KEY_ESCAPE
                                     : 0;
        // GLFW numbers its digit keys in sequence, so '4' becomes GLFW_KEY_1 + 3. Zero is no GLFW
        // key and marks an unknown name.
        if (name.size() == 1 && name[0] >= '1' && name[0] <= '6') key = GLFW_KEY_1 + (name[0] - '1');
        if (key == 0) {
            error = "key takes space, 1 ... 6, f1 or escape";
            return false;
        }
        _window.OnKey(key, GLFW_PRESS, 0);
        // The release follows at once and no wait is set, so further script lines may run before
        // the next frame.
        _window.OnKey(key, GLFW_RELEASE, 0);
        return true;
    };
    return {{"click", click}, {"key", key}};
}

bool WindowChecks::WriteScreenshot(const std::string& path) {
    const int width = _window.framebufferWidth(), height = _window.framebufferHeight();
    std::vector<unsigned char> pixels = _window.renderer().ReadPixels();
    // Four bytes per pixel in tightly packed rows; stb writes the first row as the top of the
    // picture.
    if (!stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4)) {
        std::fprintf(stderr, "orbitmerge: cannot write the screenshot %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace orbit::window
