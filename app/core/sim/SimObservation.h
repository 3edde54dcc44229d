#pragma once
// What the bot sees: what `print state` shows (GameState: the money, the level, the screens, the
// balls and rings on screen, and every priced button's price, level and whether it can be tapped),
// with the priced buttons of the upgrade row picked out. The bot decides on this and nothing else.
#include <array>

#include "app/core/GameState.h"
#include "content/ui/screens/UpgradeButtons.h"

// The priced buttons, at their places in the upgrade row.
enum class SimPurchase {
    AddBall = UpgradeButtons::kAddBall,
    Merge = UpgradeButtons::kMerge,
    AddRing = UpgradeButtons::kAddRing,
    Income = UpgradeButtons::kIncome,
    AddSystem = UpgradeButtons::kAddSystem,
    NextLevel = UpgradeButtons::kNextLevel,
};
constexpr int kSimPurchaseCount = 6;
constexpr int kSimUpgradeCount = 5; // every kind but NextLevel

// A button of the row as the state lists it.
struct SimButtonView : GameStateButton {
    bool present = false; // the state lists the button

    bool tappable() const { return present && active && interactable && !sealed; }
};

struct SimObservation : GameState {
    std::array<SimButtonView, kSimPurchaseCount> row{}; // by purchase, picked out of `buttons`

    const SimButtonView& button(SimPurchase kind) const { return row[static_cast<int>(kind)]; }
    int ballCount() const;
    bool specialBallShown() const;

    // Picks the row out of the state's buttons: read the state into this first (GameState::Read).
    void PickRow();
    static SimObservation From(const GameState& state);
    static const char* ButtonName(SimPurchase kind);   // object name: "AddBallButton" ...
    static const char* PurchaseName(SimPurchase kind); // short name: "AddBall" ...
};
