#pragma once
// Tests, fuzzers and benchmarks play one game after another on one thread: each begins in a fresh
// game world, made current on the thread, and the world before goes with everything it held.
#include <memory>

#include "content/GameWorld.h"

inline void UseFreshWorld() {
    thread_local std::unique_ptr<GameWorld> world;
    thread_local std::unique_ptr<orbit::World::Scope> current;
    current.reset();
    world.reset();
    world = std::make_unique<GameWorld>();
    current = std::make_unique<orbit::World::Scope>(*world);
}
