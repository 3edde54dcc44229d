#pragma once
// The first scene of the build: only the loading screen, which opens the game scene.
#include "engine/Scene.h"

void BuildLoadingScene(orbit::Scene& scene);
