#pragma once
// `print state`: one line of JSON describing the running game. Keys, in order:
//   frame, time, money, levelIndex, levelNumber, levelStarted, incomeFactor, ...
// Each subsystem adds its own fields in its own section of StatePrinter.cpp; names are stable,
// tools and tests build on them.
#include <string>

#include "engine/Scene.h"

class StatePrinter {
public:
    static std::string State(orbit::Scene& scene);
    // The text of the active label on the object named `name`; false when there is none.
    static bool LabelText(orbit::Scene& scene, const std::string& name, std::string& text);
};
