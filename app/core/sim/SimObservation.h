#pragma once
// What the bot sees: what `print state` shows (GameState: the money, the level, the screens, the
// balls and rings on screen, and every priced button's price, level and whether it can be tapped),
// with the priced buttons of the upgrade row picked out. The bot decides on this and nothing else.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct GameState;

// The priced buttons, in the order of the upgrade row.
enum class SimPurchase { AddBall, Merge, AddRing, Income, AddSystem, NextLevel };
constexpr int SimPurchaseCount = 6;
constexpr int SimUpgradeCount = 5; // every kind but NextLevel

struct SimButtonView {
    bool present = false; // the state lists the button
    bool active = false;
    bool interactable = false;
    bool sealed = false;
    int level = 0;
    std::int64_t price = 0;

    bool tappable() const { return present && active && interactable && !sealed; }
};

struct SimSystemView {
    bool active = false;
    std::vector<int> ballLevels; // one per slot: 0 empty, 6 special
    int ringCount = 0;
    int ringLevel = 0;
};

struct SimObservation {
    std::int64_t frame = 0;
    double time = 0; // game seconds
    std::int64_t money = 0;
    int levelIndex = 0;
    int levelNumber = 1;
    int levelId = 0;
    bool levelStarted = false;
    double incomeFactor = 1.0;
    bool startScreen = false;
    bool inGame = false;
    bool winScreen = false;
    std::vector<SimSystemView> systems;
    std::array<SimButtonView, SimPurchaseCount> buttons{};

    const SimButtonView& button(SimPurchase kind) const { return buttons[static_cast<int>(kind)]; }
    int ballCount() const;
    bool specialBallShown() const;

    static SimObservation From(const GameState& state);
    // The same into `out`, whose lists keep their room.
    static void From(const GameState& state, SimObservation& out);
    static const char* ButtonName(SimPurchase kind);   // object name: "AddBallButton" ...
    static const char* PurchaseName(SimPurchase kind); // short name: "AddBall" ...
};
