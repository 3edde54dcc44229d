#pragma once
// A fresh world of the engine alone, current on the calling thread for this object's life: the
// first member of a fixture (or the first local of a test), so everything made after it plays in it
// and goes before it.
#include "engine/World.h"

class FreshEngineWorld {
public:
    FreshEngineWorld() = default;
    FreshEngineWorld(const FreshEngineWorld&) = delete;
    FreshEngineWorld& operator=(const FreshEngineWorld&) = delete;

private:
    orbit::World _world;
    orbit::World::Scope _current{_world};
};
