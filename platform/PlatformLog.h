#pragma once
// One door for the platform layer's messages, into the engine's debug log.
#include <string>

namespace orbit::platform {

void LogInfo(const std::string& message);
void LogWarning(const std::string& message);
void LogError(const std::string& message);

} // namespace orbit::platform
