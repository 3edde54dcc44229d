#pragma once
// What a player can see of the running game, read from the scene: the money, the level, the
// screens shown, the balls and rings of each system, and every priced button. `print state`
// writes it as one JSON line (StatePrinter); the sim's bot reads it as it is.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Scene.h"

class UIInGameButton;

struct GameStateSystem {
    bool active = false;
    std::vector<int> ballLevels; // one per slot: 0 empty, 6 special
    int ringCount = 0;
    int ringLevel = 0;
};

struct GameStateButton {
    std::string name; // object name
    bool active = false;
    int level = 0;
    int price = 0;
    bool interactable = false;
    bool sealed = false;
};

struct GameState {
    static constexpr int kSpecialBallEntry = 6;

    std::int64_t frame = 0;
    double time = 0; // game seconds, to the microsecond
    int money = 0;
    int levelIndex = 0;
    int levelNumber = 1;
    int levelId = 0;
    bool levelStarted = false;
    float incomeFactor = 1.0f;
    bool startScreen = false;
    bool inGame = false;
    bool winScreen = false;
    std::vector<GameStateSystem> systems;
    // Every priced button in scene order; of two with one name, the later is the one that counts.
    std::vector<GameStateButton> buttons;

    static GameState Read(orbit::Scene& scene);
    // The same, with the scene's priced buttons already found (in scene order, inactive ones too).
    static GameState Read(const std::vector<UIInGameButton*>& pricedButtons);
    // The same into `state`, whose lists keep their room (a reader that looks again and again).
    static void Read(const std::vector<UIInGameButton*>& pricedButtons, GameState& state);
};
