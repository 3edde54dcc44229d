#pragma once
// The game scene. Objects are made inside one build, so creation and enable handlers run in
// execution order once everything exists: the locator, the remote values, the game manager, the
// level manager, then the rest.
#include "engine/Scene.h"

void BuildGameScene(orbit::Scene& scene);
