/*
 * Turns a haptic request into a browser vibration of 10 to 50 ms in an Emscripten build, and into
 * a stored entry while recording is on. The two are independent, so a browser test gets both. The
 * recording switch is shared by the process, but each Haptics keeps its own requests.
 */
#include "platform/Haptics.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

namespace {
// Silently nothing where the browser has no vibration (desktop browsers, iOS Safari). The body is
// JavaScript, which the formatter would break.
// clang-format off
EM_JS(void, Vibrate, (int milliseconds), {
    if (typeof navigator !== "undefined" && navigator.vibrate) navigator.vibrate(milliseconds);
});
// clang-format on

int PulseMilliseconds(orbit::platform::HapticKind kind) {
    using orbit::platform::HapticKind;
    switch (kind) {
    case HapticKind::LightImpact:
        return 10;
    case HapticKind::MediumImpact:
        return 20;
    case HapticKind::HeavyImpact:
    case HapticKind::Warning:
        return 35;
    case HapticKind::Success:
    case HapticKind::Failure:
        return 50;
    }
    return 20;
}
} // namespace
#endif

namespace orbit::platform {

void Haptics::Play(HapticKind kind, bool fallbackToVibration) {
#ifdef __EMSCRIPTEN__
    // The length depends on the kind alone; fallbackToVibration is recorded but does not change
    // the pulse.
    Vibrate(PulseMilliseconds(kind));
#endif
    if (!_recording) return;
    _requests.push_back({kind, fallbackToVibration});
    // One push and at most one pop: the 10001st request drops the oldest.
    if (_requests.size() > kRecordLimit) _requests.pop_front();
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
