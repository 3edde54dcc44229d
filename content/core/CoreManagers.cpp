#include "content/core/CoreManagers.h"

#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/ManagerLocator.h"
#include "game/core/RemoteConfigManager.h"
#include "game/core/StatsManager.h"
#include "game/core/UIMoneyText.h"
#include "game/level/LevelManager.h"

using namespace orbit;

ManagerLocator* BuildManagerLocator(Scene& scene) {
    return scene.CreateGameObject("ManagerLocator")->AddComponent<ManagerLocator>();
}

RemoteConfigManager* BuildRemoteConfigManager(Scene& scene, ManagerLocator& locator) {
    auto* remote = scene.CreateGameObject("RemoteConfigManager")->AddComponent<RemoteConfigManager>();
    locator.remoteConfigManager = remote;
    return remote;
}

GameManager* BuildGameManager(Scene& scene, ManagerLocator& locator) {
    auto* game = scene.CreateGameObject("GameManager")->AddComponent<GameManager>();
    locator.gameManager = game;
    return game;
}

StatsManager* BuildStatsManager(Scene& scene, ManagerLocator& locator) {
    auto* stats = scene.CreateGameObject("StatsManager")->AddComponent<StatsManager>();
    locator.statsManager = stats;
    return stats;
}

LevelManager* BuildLevelManager(Scene& scene, ManagerLocator& locator) {
    auto* level = scene.CreateGameObject("LevelManager")->AddComponent<LevelManager>();
    locator.levelManager = level;
    return level;
}

UIMoneyText* BuildMoneyText(Scene& scene, GameObject* parent) {
    GameObject* object = scene.CreateGameObject("MoneyText", parent);
    auto* label = object->AddComponent<Text>();
    auto* money = object->AddComponent<UIMoneyText>();
    money->SetLabel(label);
    return money;
}
