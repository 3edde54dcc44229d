#include "app/core/sim/SimObservation.h"

#include "app/core/GameState.h"
#include "content/ui/screens/UpgradeButtons.h"

const char* SimObservation::ButtonName(SimPurchase kind) {
    static_assert(SimPurchaseCount == upgrade_buttons::kCount, "one purchase per button of the row");
    return upgrade_buttons::kAll[static_cast<int>(kind)].name; // the row's order is the purchases'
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

int SimObservation::ballCount() const {
    int count = 0;
    for (const SimSystemView& system : systems)
        for (int level : system.ballLevels)
            count += level > 0 ? 1 : 0;
    return count;
}

bool SimObservation::specialBallShown() const {
    for (const SimSystemView& system : systems)
        for (int level : system.ballLevels)
            if (level == 6) return true;
    return false;
}

SimObservation SimObservation::From(const GameState& state) {
    SimObservation out;
    From(state, out);
    return out;
}

void SimObservation::From(const GameState& state, SimObservation& out) {
    std::vector<SimSystemView> systems = std::move(out.systems);
    out = SimObservation{};
    out.systems = std::move(systems);
    out.frame = state.frame;
    out.time = state.time;
    out.money = state.money;
    out.levelIndex = state.levelIndex;
    out.levelNumber = state.levelNumber;
    out.levelId = state.levelId;
    out.levelStarted = state.levelStarted;
    out.incomeFactor = state.incomeFactor;
    out.startScreen = state.startScreen;
    out.inGame = state.inGame;
    out.winScreen = state.winScreen;
    out.systems.resize(state.systems.size());
    for (std::size_t k = 0; k < state.systems.size(); ++k) {
        const GameStateSystem& system = state.systems[k];
        SimSystemView& view = out.systems[k];
        view.active = system.active;
        view.ballLevels.assign(system.ballLevels.begin(), system.ballLevels.end());
        view.ringCount = system.ringCount;
        view.ringLevel = system.ringLevel;
    }
    for (const GameStateButton& button : state.buttons) {
        for (int k = 0; k < SimPurchaseCount; ++k) {
            if (button.name != ButtonName(static_cast<SimPurchase>(k))) continue;
            out.buttons[k] = {true,          button.active, button.interactable,
                              button.sealed, button.level,  button.price};
        }
    }
}
