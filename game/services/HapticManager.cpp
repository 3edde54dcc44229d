/*
 * Passes pulses to whichever haptics service is installed, gated by one flag that Awake loads and
 * the open and close calls change. Single pulses go through Play, which tests the flag each time;
 * the power-off pair is a coroutine tested only when it is requested. The choice of service lives
 * in World, so every manager there shares it.
 */
#include "game/services/HapticManager.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/core/PublisherServices.h"
#include "game/level/LevelManager.h"
#include "platform/Haptics.h"
#include "platform/StoredSettings.h"

using namespace orbit;
using orbit::platform::HapticKind;
using orbit::platform::StoredSettings;

namespace {
struct Device {
    orbit::platform::Haptics builtIn;
    orbit::platform::Haptics* service = nullptr;
};
Device& Held() {
    return World::Get<Device>();
}
} // namespace

orbit::platform::Haptics& HapticManager::haptics() {
    Device& device = Held();
    // Resolved on each call, so a newly installed service already gets the second pulse of a
    // running pair. Only a pointer is kept: the service must outlive its installation.
    return device.service ? *device.service : device.builtIn;
}
void HapticManager::UseHaptics(orbit::platform::Haptics* service) {
    Held().service = service;
}

void HapticManager::Awake() {
    // Only 1 counts as on; any other stored number reads as off.
    _isHapticEnabled = StoredSettings::GetInt(HapticKey, 1) == 1;
    SetButtons();
}

void HapticManager::OpenHaptic() {
    HapticEnabled(LevelManager::GetCurrentLevel());
    _isHapticEnabled = true;
    StoredSettings::SetInt(HapticKey, 1);
    SetButtons();
}

void HapticManager::CloseHaptic() {
    HapticDisabled(LevelManager::GetCurrentLevel());
    _isHapticEnabled = false;
    StoredSettings::SetInt(HapticKey, 0);
    SetButtons();
}

void HapticManager::PlayLight() {
    Play(HapticKind::LightImpact);
}
void HapticManager::PlayActionMaded() {
    Play(HapticKind::MediumImpact);
}
void HapticManager::PlayHeavy() {
    Play(HapticKind::HeavyImpact);
}
void HapticManager::PlaySuccess() {
    Play(HapticKind::Success);
}
void HapticManager::PlayFailure() {
    Play(HapticKind::Failure);
}
void HapticManager::PlayWarning() {
    Play(HapticKind::Warning);
}

void HapticManager::PlayPowerOff() {
    if (!_isHapticEnabled) return;
    // Without this, a second call 0.2 s after the first would let the old warning sound at 0.45 s,
    // before the new one at 0.65 s.
    if (_powerOffRoutine) StopCoroutine(_powerOffRoutine);
    _powerOffRoutine = StartCoroutine(PowerOffRoutine());
}

orbit::Routine HapticManager::PowerOffRoutine() {
    haptics().Play(HapticKind::Failure, false);
    co_await WaitForSecondsRealtime(kPowerOffGapSeconds);
    // Not looked at again: a pair once begun is finished.
    haptics().Play(HapticKind::Warning, false);
}

void HapticManager::Play(HapticKind kind) {
    if (_isHapticEnabled) haptics().Play(kind, false);
}

void HapticManager::SetButtons() {
    // With only one face assigned, neither is touched.
    if (_enabledButton && _disabledButton) {
        _enabledButton->SetActive(_isHapticEnabled);
        _disabledButton->SetActive(!_isHapticEnabled);
    }
}

void HapticManager::HapticEnabled(int level) {
    PublisherServices::Instance().SendAnalyticsEvent("haptic_enabled", level);
}

void HapticManager::HapticDisabled(int level) {
    PublisherServices::Instance().SendAnalyticsEvent("haptic_disabled", level);
}
