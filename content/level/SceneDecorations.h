#pragma once
// Decorations for the level templates: a turning object (ObjectRotater) and a flying decoration
// that arrives, hovers along its path and leaves again (AirSupportAnimationController), mirrored
// left to right on every other flight. Neither touches the game's state.
#include "engine/GameObject.h"

class ObjectRotater;
class AirSupportAnimationController;

// A turning decoration under `parent` (a level template's root), named "Decoration_Rotating".
ObjectRotater* AddTurningDecoration(orbit::GameObject& parent, orbit::Vector3 localPosition,
                                    orbit::Vector3 rotateVector = orbit::Vector3(0, 1, 0),
                                    float oneTourDuration = 6.0f);
// A flying decoration under `parent`, named "Decoration_AirSupport", flying one round every
// `roundSeconds` (arrive, hover, leave).
AirSupportAnimationController* AddFlyingDecoration(orbit::GameObject& parent, orbit::Vector3 hoverCentre,
                                                   float roundSeconds = 24.0f);
// Both, placed for a level of the given index so that levels do not all look alike.
void AddLevelDecorations(orbit::GameObject& levelRoot, int levelIndex);
