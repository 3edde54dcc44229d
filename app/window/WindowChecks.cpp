#include "app/window/WindowChecks.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/core/ScriptRunner.h"
#include "app/window/GameWindow.h"
#include "engine/Application.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace orbit::window {

WindowChecks::WindowChecks(GameWindow& window, const WindowOptions& options)
    : _window(window), _options(options) {}

WindowChecks::~WindowChecks() = default;

bool WindowChecks::Load() {
    if (_options.script.empty()) return true;
    std::ifstream in(_options.script);
    if (!in) {
        std::fprintf(stderr, "orbitmerge: cannot read the scenario %s\n", _options.script.c_str());
        return false;
    }
    for (std::string line; std::getline(in, line);)
        _lines.push_back(line);
    _runner = std::make_unique<ScriptRunner>(_window.session(), std::cout, std::cerr);
    return true;
}

bool WindowChecks::Run() {
    GLFWwindow* glfw = _window.glfw();
    for (long n = 0; n < _options.frames && !glfwWindowShouldClose(glfw); ++n) {
        glfwPollEvents();
        if (_runner && _waitFrames == 0) {
            std::string error;
            if (!RunScriptUntilWait(error)) {
                std::fprintf(stderr, "%s:%zu: %s\n", _options.script.c_str(), _next, error.c_str());
                return false;
            }
        }
        _window.Frame(GameWindow::kStep);
        if (_waitFrames > 0) --_waitFrames;
        if (n + 1 == _options.frames && !_options.screenshot.empty() && !WriteScreenshot(_options.screenshot))
            return false;
        glfwSwapBuffers(glfw);
        if (Application::quitRequested()) break;
    }
    return true;
}

bool WindowChecks::RunScriptUntilWait(std::string& error) {
    while (_next < _lines.size()) {
        std::string line = _lines[_next++];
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
            float x = 0, y = 0;
            if (!(words >> x >> y)) {
                error = "`click` needs X Y in layout units (1080 x 1920, origin bottom-left)";
                return false;
            }
            _window.TapLayout({x, y});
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
            _window.OnKey(key, GLFW_PRESS, 0);
            _window.OnKey(key, GLFW_RELEASE, 0);
            continue;
        }
        if (!_runner->RunLine(line, error)) return false;
    }
    return true;
}

bool WindowChecks::WriteScreenshot(const std::string& path) {
    const int width = _window.framebufferWidth(), height = _window.framebufferHeight();
    std::vector<unsigned char> pixels = _window.renderer().ReadPixels();
    if (!stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4)) {
        std::fprintf(stderr, "orbitmerge: cannot write the screenshot %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace orbit::window
