/*
 * Builds the console on the first request, which may be a mere IsActive query.
 */
#include "game/core/DebugConsoleHost.h"

#include <memory>

namespace {
std::unique_ptr<orbit::platform::DebugConsole>& Held() {
    static std::unique_ptr<orbit::platform::DebugConsole> console;
    return console;
}
} // namespace

orbit::platform::DebugConsole& DebugConsoleHost::Console() {
    auto& console = Held();
    if (!console) console = std::make_unique<orbit::platform::DebugConsole>();
    return *console;
}

void DebugConsoleHost::ResetStatics() {
    // Destroys the console, so references from Console must not be kept past this call; the next
    // request builds a new one.
    Held().reset();
}
