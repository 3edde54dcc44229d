#pragma once
// Breathes its object's scale between 1 and `strength` while it is enabled (a loop out and back of
// `period` seconds), drawing the eye to what a hint points at. Back at scale 1 when disabled.
#include "engine/Component.h"

class UIPulse : public orbit::Component {
public:
    float strength = 1.12f; // largest scale
    float period = 0.9f;    // seconds, out and back

    void OnEnable() override;
    void OnDisable() override;
};
