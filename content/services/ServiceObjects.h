#pragma once
// Scene data of the advert and analytics services: the advert controller (kept across scene loads),
// interstitial pacing, the analytics sender and the tap counter, registered with the locator.
#include "engine/Scene.h"

class AdController;
class InterstitialController;
class EventController;
class LevelClickInfoManager;
class ManagerLocator;

AdController* BuildAdController(orbit::Scene& scene);
InterstitialController* BuildInterstitialController(orbit::Scene& scene, ManagerLocator& locator);
EventController* BuildEventController(orbit::Scene& scene, ManagerLocator& locator);
LevelClickInfoManager* BuildLevelClickInfoManager(orbit::Scene& scene);
// All four, in that order.
void BuildServiceObjects(orbit::Scene& scene, ManagerLocator& locator);
