#include "content/GameScene.h"

#include "content/core/CoreManagers.h"
#include "content/services/ServiceObjects.h"
#include "game/core/ManagerLocator.h"

void BuildGameScene(orbit::Scene& scene) {
    scene.BeginBuild();
    ManagerLocator& locator = *BuildManagerLocator(scene);
    BuildRemoteConfigManager(scene, locator);
    BuildGameManager(scene, locator);
    BuildStatsManager(scene, locator);
    BuildLevelManager(scene, locator);
    BuildMoneyText(scene);
    // Each subsystem adds its own builder call below.
    BuildServiceObjects(scene, locator);
    scene.EndBuild();
}
