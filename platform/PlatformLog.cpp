/*
 * Forwards each message unchanged to the orbit::Debug call of the same severity, with no state or
 * filtering here.
 */
#include "platform/PlatformLog.h"

#include "engine/Debug.h"

namespace orbit::platform {

void LogInfo(const std::string& message) {
    orbit::Debug::Log(message);
}
void LogWarning(const std::string& message) {
    orbit::Debug::LogWarning(message);
}
void LogError(const std::string& message) {
    orbit::Debug::LogError(message);
}

} // namespace orbit::platform
