/*
 * Builds the bot's view from a GameState: the priced buttons are matched by object name and copied
 * into `row`, indexed by SimPurchase. PickRow() has to follow each new read of the state, or `row`
 * shows the earlier look.
 */
#include "app/core/sim/SimObservation.h"

#include "content/ui/screens/UpgradeButtons.h"

const char* SimObservation::ButtonName(SimPurchase kind) {
    static_assert(kSimPurchaseCount == UpgradeButtons::kCount, "one purchase per button of the row");
    return UpgradeButtons::kAll[static_cast<int>(kind)].name; // the row's order is the purchases'
}

const char* SimObservation::PurchaseName(SimPurchase kind) {
    switch (kind) {
    case SimPurchase::AddBall:
        return "AddBall";
    case SimPurchase::Merge:
        return "Merge";
    case SimPurchase::AddRing:
        return "AddRing";
    case SimPurchase::Income:
        return "Income";
    case SimPurchase::AddSystem:
        return "AddSystem";
    case SimPurchase::NextLevel:
        return "NextLevel";
    }
    return "";
}

// Counts the entries above 0 over all systems; other entries are not balls for this count.
int SimObservation::ballCount() const {
    int count = 0;
    for (const GameStateSystem& system : systems)
        for (int level : system.ballLevels)
            count += level > 0 ? 1 : 0;
    return count;
}

bool SimObservation::specialBallShown() const {
    for (const GameStateSystem& system : systems)
        for (int level : system.ballLevels)
            if (level == kSpecialBallEntry) return true;
    return false;
}

SimObservation SimObservation::From(const GameState& state) {
    SimObservation out;
    // Assigns the GameState part alone; `row` is filled by PickRow() next.
    static_cast<GameState&>(out) = state;
    out.PickRow();
    return out;
}

void SimObservation::PickRow() {
    // Clears the last look first, so a button no longer listed turns back to not present.
    row = {};
    // Of two buttons with one name, the later is the one that counts.
    for (const GameStateButton& listed : buttons)
        for (int k = 0; k < kSimPurchaseCount; ++k)
            if (listed.name == ButtonName(static_cast<SimPurchase>(k))) {
                static_cast<GameStateButton&>(row[k]) = listed;
                row[k].present = true;
            }
}
