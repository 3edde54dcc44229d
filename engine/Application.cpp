#include "engine/Application.h"

namespace orbit {

int Application::_targetFrameRate = Application::kDefaultFrameRate;
bool Application::_isPlaying = false;
bool Application::_quitRequested = false;
bool Application::_isDrawn = true;
std::string Application::_platform = "headless";

void Application::ResetStatics() {
    _targetFrameRate = kDefaultFrameRate;
    _isPlaying = false;
    _quitRequested = false;
    _isDrawn = true;
    _platform = "headless";
}

} // namespace orbit
