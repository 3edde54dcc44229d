#pragma once
// The player's vibration switch and the game's haptic pulses. Nothing plays while vibration is off.
//
// The choice ("Haptic", default 1 = on) is read once on creation and written at every flip. Pulses
// go to the platform's haptics service (one request per pulse, no fallback to a plain vibration);
// UseHaptics lets the program or a test put its own service in place.
#include "engine/Component.h"
#include "engine/Routine.h"

namespace orbit {
class GameObject;
namespace platform {
class Haptics;
enum class HapticKind;
} // namespace platform
} // namespace orbit

class HapticManager : public orbit::Component {
public:
    static constexpr const char* HapticKey = "Haptic";
    static constexpr float kPowerOffGapSeconds = 0.45f; // real time between the two pulses

    // Scene data.
    orbit::GameObject*& enabledButton() { return _enabledButton; }
    orbit::GameObject* enabledButton() const { return _enabledButton; }
    orbit::GameObject*& disabledButton() { return _disabledButton; }
    orbit::GameObject* disabledButton() const { return _disabledButton; }

    void Awake() override;

    void OpenHaptic();
    void CloseHaptic();

    void PlayLight();
    // Medium impact: a speed-up tap, an added ring, a merge. "Maded" is the game's own name for it,
    // kept on purpose.
    void PlayActionMaded();
    void PlayHeavy();
    void PlaySuccess();
    void PlayFailure();
    void PlayWarning();
    // Failure now, warning 0.45 s of real time later; a new call replaces a running pair.
    void PlayPowerOff();

    bool isHapticEnabled() const { return _isHapticEnabled; }

    // The service pulses go to; a built-in recorder until UseHaptics (null goes back to it).
    static orbit::platform::Haptics& haptics();
    static void UseHaptics(orbit::platform::Haptics* service);

private:
    // Editor values: the scene's builder sets them through the accessors above.
    orbit::GameObject* _enabledButton = nullptr;  // toggle face shown while vibration is on (optional)
    orbit::GameObject* _disabledButton = nullptr; // ... and while it is off (optional)

    void SetButtons();
    void Play(orbit::platform::HapticKind kind);
    orbit::Routine PowerOffRoutine();
    void HapticEnabled(int level);
    void HapticDisabled(int level);

    bool _isHapticEnabled = true;
    orbit::Coroutine _powerOffRoutine; // empty until first used
};
