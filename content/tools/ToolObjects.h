#pragma once
// The developer tools' part of the game scene: the debug console's options (registered when the
// console starts) and, when asked for, the capture cursor canvas.
#include "engine/Scene.h"

void BuildToolObjects(orbit::Scene& scene);
