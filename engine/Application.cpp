/*
 * Puts the application state held in World back to its defaults.
 */
#include "engine/Application.h"

namespace orbit {

void Application::ResetStatics() {
    Held() = State{};
}

} // namespace orbit
