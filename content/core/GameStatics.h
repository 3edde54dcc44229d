#pragma once
// Every piece of static game state in one reset: tests between cases and `restart` between runs.
class GameStatics {
public:
    // Events, money, locator, level flag, helper caches, publisher services (this machine's local
    // ones, without remote data) and the ball systems' feedback (the scene's), debug console, then
    // the engine's time and random generator and the storage (closed; an in-memory one stands in).
    static void ResetAll();

    GameStatics() = delete;
};
