#pragma once
// Haptic pulses. A desktop has no vibration motor, so requests go nowhere (a browser build pulses
// navigator.vibrate where the browser has it); while a test has turned
// recording on they are recorded (the newest RecordLimit) for it to read. A real run keeps nothing.
#include <deque>

namespace orbit::platform {

enum class HapticKind { LightImpact, MediumImpact, HeavyImpact, Success, Failure, Warning };

class Haptics {
public:
    static constexpr std::size_t kRecordLimit = 10000;
    struct Request {
        HapticKind kind;
        bool fallbackToVibration; // a plain vibration where the device lacks the kind
    };

    void Play(HapticKind kind, bool fallbackToVibration = false);
    // For every haptics of the process; off by default.
    static void SetRecording(bool on) { _recording = on; }
    static bool IsRecording() { return _recording; }
    const std::deque<Request>& Requests() const { return _requests; }
    void ClearRequests() { _requests.clear(); }

    static const char* KindName(HapticKind kind);

private:
    std::deque<Request> _requests;
    static inline bool _recording = false; // constant-initialised: safe to set from any start-up code
};

} // namespace orbit::platform
