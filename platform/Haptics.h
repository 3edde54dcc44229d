#pragma once
// Haptic pulses. A desktop has no vibration motor, so requests are only recorded (the newest
// RecordLimit), which is also what tests read.
#include <deque>

namespace orbit::platform {

enum class HapticKind { LightImpact, MediumImpact, HeavyImpact, Success, Failure, Warning };

class Haptics {
public:
    static constexpr std::size_t RecordLimit = 10000;
    struct Request {
        HapticKind kind;
        bool fallbackToVibration; // a plain vibration where the device lacks the kind
    };

    void Play(HapticKind kind, bool fallbackToVibration = false);
    const std::deque<Request>& Requests() const { return _requests; }
    void ClearRequests() { _requests.clear(); }

    static const char* KindName(HapticKind kind);

private:
    std::deque<Request> _requests;
};

} // namespace orbit::platform
