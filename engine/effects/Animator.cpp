/*
 * Remembers a single trigger and its firing time, so a new trigger replaces the running one and
 * clipTime counts from the latest.
 */
#include "engine/effects/Animator.h"

#include "engine/Time.h"

namespace orbit {

void Animator::SetTrigger(const std::string& name) {
    _lastTrigger = name;
    _lastTriggerTime = Time::time();
    ++_triggerCount;
}

void Animator::ResetTrigger(const std::string& name) {
    // Resetting an older name must not cut short the clip of a newer trigger.
    if (_lastTrigger != name) return;
    _lastTrigger.clear();
    _lastTriggerTime = -1.0f;
}

float Animator::clipTime() const {
    if (_lastTriggerTime < 0.0f || _lastTrigger.empty()) return -1.0f;
    float t = Time::time() - _lastTriggerTime;
    return t <= clipLength ? t : -1.0f;
}

} // namespace orbit
