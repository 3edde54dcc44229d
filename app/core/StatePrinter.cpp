#include "app/core/StatePrinter.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "game/core/CurrencyManager.h"
#include "game/core/ManagerLocator.h"
#include "game/core/StatsManager.h"
#include "game/level/LevelManager.h"
// [Levels and screens]
#include "engine/GameObject.h"
#include "game/balls/BallAdder.h"
#include "game/balls/BallCircleAdder.h"
#include "game/balls/BallController.h"
#include "game/balls/BallSystem.h"
#include "game/balls/BallSystemController.h"
#include "game/ui/shop/UIInGameButton.h"
#include "game/ui/screens/UIManager.h"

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
    ManagerLocator* levels = ManagerLocator::Instance();
    state["levelId"] = levels && levels->levelManager ? levels->levelManager->GetActiveLevelID() : 0;
    state["levelStarted"] = LevelManager::isLevelStarted;
    ManagerLocator* locator = ManagerLocator::Instance();
    const float factor = locator && locator->statsManager ? locator->statsManager->IncomeFactor() : 1.0f;
    state["incomeFactor"] = factor;
}
// [Levels and screens] screens shown, the level's ball systems, the priced buttons by object name.
bool Shown(const GameObject* screen) {
    return screen && screen->activeInHierarchy();
}

void AddScreens(Json& state) {
    ManagerLocator* locator = ManagerLocator::Instance();
    const UIManager* ui = locator ? locator->uIManager : nullptr;
    Json screens = Json::object();
    screens["start"] = ui && Shown(ui->_startUI);
    screens["inGame"] = ui && Shown(ui->_inGameUI);
    screens["win"] = ui && Shown(ui->_winUI);
    state["screens"] = screens;
}

// One entry per slot: the ball's level, 0 for an empty slot, 6 for a special ball.
constexpr int kSpecialBallEntry = 6;

void AddSystems(Json& state) {
    Json systems = Json::array();
    if (const BallSystemController* controller = BallSystemController::Instance()) {
        for (const BallSystem* system : controller->_ballSystems) {
            Json entry = Json::object();
            entry["active"] = system && system->gameObject().activeSelf();
            Json balls = Json::array();
            if (system && system->ballAdder) {
                for (const BallController* slot : system->ballAdder->_ballList) {
                    if (!slot || !slot->IsBallEnabled())
                        balls.push_back(0);
                    else if (slot->isSpecialBall)
                        balls.push_back(kSpecialBallEntry);
                    else
                        balls.push_back(slot->GetCurrentBallLevel());
                }
            }
            entry["ballLevels"] = balls;
            const BallCircleAdder* rings = system ? system->ballCircleAdder : nullptr;
            entry["ringCount"] = rings ? rings->currentBallCircleCount() : 0;
            entry["ringLevel"] = rings ? rings->currentBallCircleLevel() : 0;
            systems.push_back(entry);
        }
    }
    state["systems"] = systems;
}

void AddButtons(Json& state, Scene& scene) {
    Json buttons = Json::object();
    for (UIInGameButton* button : scene.FindObjectsOfType<UIInGameButton>(true)) {
        Json entry = Json::object();
        entry["active"] = button->gameObject().activeInHierarchy();
        entry["level"] = button->buttonLevel();
        entry["price"] = button->GetCurrentPrice();
        entry["interactable"] = button->interactable();
        entry["sealed"] = button->isSealed;
        buttons[button->gameObject().name()] = entry;
    }
    state["buttons"] = buttons;
}
} // namespace

std::string StatePrinter::State(Scene& scene) {
    Json state = Json::object();
    AddShell(state);
    AddScreens(state);
    AddSystems(state);
    AddButtons(state, scene);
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
