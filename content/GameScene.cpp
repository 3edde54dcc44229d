#include "content/GameScene.h"

#include "content/core/CoreManagers.h"
#include "content/level/CameraRig.h"
#include "content/level/LevelRecords.h"
#include "content/services/ServiceObjects.h"
#include "content/services/SoundAndHaptics.h"
#include "content/tools/ToolObjects.h"
#include "content/ui/away/AwayObjects.h"
#include "content/ui/boosters/BoosterObjects.h"
#include "content/ui/screens/GameScreens.h"
#include "content/ui/tutorial/TutorialObjects.h"
#include "game/balls/BallSpeedBoost.h"
#include "game/core/ManagerLocator.h"
#include "game/core/StatisticsKeeper.h"

void BuildGameScene(orbit::Scene& scene) {
    scene.BeginBuild();
    ManagerLocator& locator = *BuildManagerLocator(scene);
    BuildRemoteConfigManager(scene, locator);
    BuildGameManager(scene, locator);
    BuildStatsManager(scene, locator);
    auto* statistics = scene.CreateGameObject("StatisticsKeeper")->AddComponent<StatisticsKeeper>();
    AddLevelRecords(*BuildLevelManager(scene, locator));
    // The screens hold the money label; the boosters and the tutorial find their buttons.
    BuildGameScreens(scene, locator);
    // Each subsystem adds its own builder call below.
    BuildServiceObjects(scene, locator);
    BuildCameraRig(scene);
    BuildSoundAndHaptics(scene, locator);
    // The speed-up taps and the speed booster's automatic run both go through the one boost.
    locator.ballSpeedBoostManager = scene.CreateGameObject("BallSpeedBoost")->AddComponent<BallSpeedBoost>();
    BuildSpeedUpTapArea(scene, locator);
    BuildToolObjects(scene);
    // After the screens: the boosters find the booster row, the buttons manager and the upgrade buttons.
    BuildBoosters(scene, locator);
    BuildOfflinePanel(scene);
    BuildSettingsPanel(scene, *statistics);
    // Keep last: these find the upgrade buttons, the camera gestures and the settings by name.
    if (locator.soundManager) BindEffectClips(scene, *locator.soundManager);
    BindRateUsMoment(scene, locator);
    BuildTutorial(scene, locator);
    scene.EndBuild();
}
