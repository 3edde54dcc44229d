#pragma once
// One queued command of the capture cursor.
#include "engine/Vector3.h"
#include "tools/Commands.h"

struct Command {
    orbit::Vector3 Target; // world position (Move) or local scale (ScaleAnimation)
    Commands Type = Commands::Move;
    bool IsReached = false; // ScaleAnimation: the pressed size was reached, the way back began

    Command(orbit::Vector3 target, Commands type) : Target(target), Type(type) {}
};
