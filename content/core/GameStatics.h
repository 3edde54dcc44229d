#pragma once
// Every piece of static game state in one reset: tests between cases and `restart` between runs.
class GameStatics {
public:
    // Events, money, locator, level flag, helper caches, publisher services (this machine's local
    // ones, without remote data) and the ball systems' feedback (the scene's), debug console, then
    // the debug options, then the engine's time, random generator, audio listener and screen and the
    // storage (closed; an in-memory one stands in). The log (Debug) is left alone: its sink and
    // level belong to the program around the game (the sim quiets it, tests capture it).
    static void ResetAll();

    GameStatics() = delete;
};
