#include "app/core/sim/SimObservation.h"

#include <nlohmann/json.hpp>

namespace {
template <typename T>
T Field(const nlohmann::json& object, const char* key, T fallback) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return fallback;
    if constexpr (std::is_same_v<T, bool>) {
        return it->is_boolean() ? it->get<bool>() : fallback;
    } else {
        return it->is_number() ? it->get<T>() : fallback;
    }
}
} // namespace

const char* SimObservation::ButtonName(SimPurchase kind) {
    switch (kind) {
    case SimPurchase::AddBall: return "AddBallButton";
    case SimPurchase::Merge: return "MergeButton";
    case SimPurchase::AddRing: return "AddRingButton";
    case SimPurchase::Income: return "IncomeButton";
    case SimPurchase::AddSystem: return "AddSystemButton";
    case SimPurchase::NextLevel: return "NextLevelButton";
    }
    return "";
}

const char* SimObservation::PurchaseName(SimPurchase kind) {
    switch (kind) {
    case SimPurchase::AddBall: return "AddBall";
    case SimPurchase::Merge: return "Merge";
    case SimPurchase::AddRing: return "AddRing";
    case SimPurchase::Income: return "Income";
    case SimPurchase::AddSystem: return "AddSystem";
    case SimPurchase::NextLevel: return "NextLevel";
    }
    return "";
}

int SimObservation::ballCount() const {
    int count = 0;
    for (const SimSystemView& system : systems)
        for (int level : system.ballLevels) count += level > 0 ? 1 : 0;
    return count;
}

bool SimObservation::specialBallShown() const {
    for (const SimSystemView& system : systems)
        for (int level : system.ballLevels)
            if (level == 6) return true;
    return false;
}

bool SimObservation::Parse(const std::string& line, SimObservation& out, std::string& error) {
    const nlohmann::json state = nlohmann::json::parse(line, nullptr, false);
    if (state.is_discarded() || !state.is_object()) {
        error = "the game state is not a JSON object";
        return false;
    }
    out = SimObservation{};
    out.frame = Field<std::int64_t>(state, "frame", 0);
    out.time = Field<double>(state, "time", 0.0);
    out.money = Field<std::int64_t>(state, "money", 0);
    out.levelIndex = Field<int>(state, "levelIndex", 0);
    out.levelNumber = Field<int>(state, "levelNumber", 1);
    out.levelId = Field<int>(state, "levelId", 0);
    out.levelStarted = Field<bool>(state, "levelStarted", false);
    out.incomeFactor = Field<double>(state, "incomeFactor", 1.0);
    if (const auto screens = state.find("screens"); screens != state.end() && screens->is_object()) {
        out.startScreen = Field<bool>(*screens, "start", false);
        out.inGame = Field<bool>(*screens, "inGame", false);
        out.winScreen = Field<bool>(*screens, "win", false);
    }
    if (const auto systems = state.find("systems"); systems != state.end() && systems->is_array()) {
        for (const auto& entry : *systems) {
            if (!entry.is_object()) continue;
            SimSystemView view;
            view.active = Field<bool>(entry, "active", false);
            view.ringCount = Field<int>(entry, "ringCount", 0);
            view.ringLevel = Field<int>(entry, "ringLevel", 0);
            if (const auto balls = entry.find("ballLevels"); balls != entry.end() && balls->is_array())
                for (const auto& level : *balls) view.ballLevels.push_back(level.is_number() ? level.get<int>() : 0);
            out.systems.push_back(std::move(view));
        }
    }
    if (const auto buttons = state.find("buttons"); buttons != state.end() && buttons->is_object()) {
        for (int k = 0; k < SimPurchaseCount; ++k) {
            const auto it = buttons->find(ButtonName(static_cast<SimPurchase>(k)));
            if (it == buttons->end() || !it->is_object()) continue;
            SimButtonView& view = out.buttons[k];
            view.present = true;
            view.active = Field<bool>(*it, "active", false);
            view.interactable = Field<bool>(*it, "interactable", false);
            view.sealed = Field<bool>(*it, "sealed", false);
            view.level = Field<int>(*it, "level", 0);
            view.price = Field<std::int64_t>(*it, "price", 0);
        }
    }
    return true;
}
