#pragma once
// The world of one game (orbit::World) as this machine plays it: from its start it holds the local
// publisher services (without remote data, until a session puts in its own) and the scene's ball
// feedback. A session, a test or a tool makes one per game; nothing of a game outlives its world.
#include "engine/World.h"

class GameWorld : public orbit::World {
public:
    GameWorld();
};
