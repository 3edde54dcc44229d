#pragma once
// The scenes of the build, by index: 0 "Loading", 1 "Game".
#include <vector>

#include "engine/Scene.h"

std::vector<orbit::SceneDefinition> BuildList();
