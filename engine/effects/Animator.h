#pragma once
// Fires named triggers for the renderer, which plays a short procedural clip for the last trigger
// from the moment it fired. The clip itself is the renderer's business.
#include <string>

#include "engine/Component.h"

namespace orbit {

class Animator final : public Component {
public:
    float clipLength = 0.5f; // seconds the renderer's clip for a trigger lasts

    void SetTrigger(const std::string& name);
    // Cancels a trigger that has not played yet: its clip stops if it is the last one fired.
    void ResetTrigger(const std::string& name);

    const std::string& lastTrigger() const { return _lastTrigger; }
    // Scaled time at which the last trigger fired; negative when none.
    float lastTriggerTime() const { return _lastTriggerTime; }
    int triggerCount() const { return _triggerCount; }
    // Seconds of the running clip, or negative when no clip plays.
    float clipTime() const;

private:
    std::string _lastTrigger;
    float _lastTriggerTime = -1.0f;
    int _triggerCount = 0;
};

} // namespace orbit
