/*
 * Makes the debug console on the first call of Console(), which IsActive also makes, and hands out
 * the same held object afterwards.
 */
#include "game/core/DebugConsoleHost.h"
#include "engine/World.h"

#include <memory>

namespace {
struct Installed {
    std::unique_ptr<orbit::platform::DebugConsole> console;
};
std::unique_ptr<orbit::platform::DebugConsole>& Held() {
    return orbit::World::Get<Installed>().console;
}
} // namespace

orbit::platform::DebugConsole& DebugConsoleHost::Console() {
    auto& console = Held();
    if (!console) console = std::make_unique<orbit::platform::DebugConsole>();
    return *console;
}
