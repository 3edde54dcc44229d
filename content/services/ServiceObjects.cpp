#include "content/services/ServiceObjects.h"

#include "content/core/ManagerBuilder.h"

#include "game/core/ManagerLocator.h"
#include "game/services/AdController.h"
#include "game/services/BoosterIncomeMeter.h"
#include "game/services/EventController.h"
#include "game/services/InterstitialController.h"
#include "game/services/LevelClickInfoManager.h"
#include "game/services/LevelProgressReporter.h"

using namespace orbit;

namespace {
// What the editor holds for the advert controller. Test mode shows no advert at all and grants
// every reward, so it stays off in the shipped scene.
constexpr bool kAdsTestMode = false;
} // namespace

AdController* BuildAdController(Scene& scene) {
    GameObject* object = scene.CreateGameObject("AdController");
    // Configured before it wakes: the key goes to the publisher layer on creation.
    object->SetActive(false);
    auto* ads = object->AddComponent<AdController>();
    ads->testMode = kAdsTestMode;
    ads->SetAppKey(AdController::kDefaultAppKey);
    object->SetActive(true);
    return ads;
}

InterstitialController* BuildInterstitialController(Scene& scene, ManagerLocator& locator) {
    return BuildManager(scene, "InterstitialController", locator.interstitialController);
}

EventController* BuildEventController(Scene& scene, ManagerLocator& locator) {
    return BuildManager(scene, "EventController", locator.eventManager);
}

LevelClickInfoManager* BuildLevelClickInfoManager(Scene& scene) {
    auto* clicks = scene.CreateGameObject("LevelClickInfoManager")->AddComponent<LevelClickInfoManager>();
    clicks->sendEventTime = 30.0f;
    return clicks;
}

void BuildServiceObjects(Scene& scene, ManagerLocator& locator) {
    BuildAdController(scene);
    BuildInterstitialController(scene, locator);
    BuildEventController(scene, locator);
    BuildLevelClickInfoManager(scene);
    scene.CreateGameObject("LevelProgressReporter")->AddComponent<LevelProgressReporter>();
    scene.CreateGameObject("BoosterIncomeMeter")->AddComponent<BoosterIncomeMeter>();
}
