#pragma once
// `print state`: one line of JSON describing the running game (GameState). Keys, in order:
//   frame, time, money, levelIndex, levelNumber, levelId, levelStarted, incomeFactor, screens,
//   systems, buttons
// Names are stable; tools and tests build on them.
#include <string>

#include "engine/Scene.h"

struct GameState;

class StatePrinter {
public:
    static std::string Line(const GameState& state);
    static std::string State(orbit::Scene& scene);
    // The text of the active label on the object named `name`; false when there is none.
    static bool LabelText(orbit::Scene& scene, const std::string& name, std::string& text);
};
