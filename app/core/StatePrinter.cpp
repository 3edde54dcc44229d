#include "app/core/StatePrinter.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "game/core/CurrencyManager.h"
#include "game/core/ManagerLocator.h"
#include "game/core/StatsManager.h"
#include "game/level/LevelManager.h"

using namespace orbit;
using Json = nlohmann::ordered_json;

namespace {
// Game seconds to the microsecond, so the line reads 61.016667 rather than 61.01666666666...
double Rounded(double seconds) {
    return std::round(seconds * 1e6) / 1e6;
}

// [Shell] frame, time, money, level number and running flag, income multiplier.
void AddShell(Json& state) {
    state["frame"] = Time::frameCount();
    state["time"] = Rounded(Time::timeAsDouble());
    state["money"] = CurrencyManager::CurrentCurrency();
    state["levelIndex"] = LevelManager::LevelIndex();
    state["levelNumber"] = LevelManager::GetCurrentLevel();
    state["levelStarted"] = LevelManager::isLevelStarted;
    ManagerLocator* locator = ManagerLocator::Instance();
    const float factor = locator && locator->statsManager ? locator->statsManager->IncomeFactor() : 1.0f;
    state["incomeFactor"] = factor;
}
} // namespace

std::string StatePrinter::State(Scene& /*scene*/) {
    Json state = Json::object();
    AddShell(state);
    return state.dump();
}

bool StatePrinter::LabelText(Scene& scene, const std::string& name, std::string& text) {
    GameObject* object = scene.Find(name);
    if (!object) return false;
    Text* label = object->GetComponent<Text>();
    if (!label || !label->isActiveAndEnabled()) label = object->GetComponentInChildren<Text>();
    if (!label || !label->isActiveAndEnabled()) return false;
    text = label->text;
    return true;
}
