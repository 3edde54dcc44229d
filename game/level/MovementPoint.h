#pragma once
// A target rotation and the ease to reach it with.
#include "engine/Vector3.h"
#include "engine/tween/Ease.h"

struct MovementPoint {
    orbit::Vector3 rotation; // local Euler angles, degrees
    orbit::Ease ease = orbit::Ease::Linear;
};
