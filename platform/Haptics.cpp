#include "platform/Haptics.h"

namespace orbit::platform {

void Haptics::Play(HapticKind kind, bool fallbackToVibration) {
    if (!_recording) return;
    _requests.push_back({kind, fallbackToVibration});
    if (_requests.size() > RecordLimit) _requests.pop_front();
}

const char* Haptics::KindName(HapticKind kind) {
    switch (kind) {
    case HapticKind::LightImpact:
        return "LightImpact";
    case HapticKind::MediumImpact:
        return "MediumImpact";
    case HapticKind::HeavyImpact:
        return "HeavyImpact";
    case HapticKind::Success:
        return "Success";
    case HapticKind::Failure:
        return "Failure";
    case HapticKind::Warning:
        return "Warning";
    }
    return "Unknown";
}

} // namespace orbit::platform
