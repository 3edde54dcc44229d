/*
 * Puts each core component on a new scene object and returns a pointer to it. The four managers go
 * through BuildManager, which also writes that pointer into the locator slot passed by reference,
 * so building the same manager twice leaves the slot on the newer one.
 */
#include "content/core/CoreManagers.h"

#include "content/core/ManagerBuilder.h"

#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/ManagerLocator.h"
#include "game/core/RemoteConfigManager.h"
#include "game/core/StatsManager.h"
#include "game/level/LevelManager.h"
#include "game/ui/screens/UIMoneyText.h"

using namespace orbit;

ManagerLocator* BuildManagerLocator(Scene& scene) {
    return scene.CreateGameObject("ManagerLocator")->AddComponent<ManagerLocator>();
}

// BuildManager deduces the component type from the slot's own type, so the slot named here also
// decides which class is added.
RemoteConfigManager* BuildRemoteConfigManager(Scene& scene, ManagerLocator& locator) {
    return BuildManager(scene, "RemoteConfigManager", locator.remoteConfigManager);
}

GameManager* BuildGameManager(Scene& scene, ManagerLocator& locator) {
    return BuildManager(scene, "GameManager", locator.gameManager);
}

StatsManager* BuildStatsManager(Scene& scene, ManagerLocator& locator) {
    return BuildManager(scene, "StatsManager", locator.statsManager);
}

LevelManager* BuildLevelManager(Scene& scene, ManagerLocator& locator) {
    return BuildManager(scene, "LevelManager", locator.levelManager);
}

// Takes no locator: callers reach this component only through the returned pointer or the scene.
UIMoneyText* BuildMoneyText(Scene& scene, GameObject* parent) {
    GameObject* object = scene.CreateGameObject("MoneyText", parent);
    auto* label = object->AddComponent<Text>();
    auto* money = object->AddComponent<UIMoneyText>();
    money->SetLabel(label);
    return money;
}
