#pragma once
// The desktop's host: a GL 3.3 core context, the window's focus and iconify as the application
// pause, and a loop that runs until the window closes.
#include "app/window/WindowHost.h"

namespace orbit::window {

class DesktopHost : public WindowHost {
public:
    explicit DesktopHost(GameWindow& window) : _window(window) {}

    void PrepareDriver() override;
    void HintContext() override;
    void Attach(GLFWwindow* glfw) override;
    Surface Measure(GLFWwindow* glfw) override;
    void Play() override;
    void FirstFrameShown() override;

    void OnFocus(bool focused);
    void OnIconify(bool iconified);

private:
    void TuneSoftwareRendering() const;

    GameWindow& _window;
    bool _focusPaused = false, _iconPaused = false;
};

} // namespace orbit::window
