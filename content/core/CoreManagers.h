#pragma once
// Scene data of the game shell: the objects that hold the core managers, with the references an
// editor would set. Each builder registers its manager with the locator.
#include "engine/Scene.h"

class ManagerLocator;
class RemoteConfigManager;
class GameManager;
class LevelManager;
class StatsManager;
class UIMoneyText;

// The locator comes first: every later component reaches its managers through it.
ManagerLocator* BuildManagerLocator(orbit::Scene& scene);
RemoteConfigManager* BuildRemoteConfigManager(orbit::Scene& scene, ManagerLocator& locator);
GameManager* BuildGameManager(orbit::Scene& scene, ManagerLocator& locator);
StatsManager* BuildStatsManager(orbit::Scene& scene, ManagerLocator& locator);
LevelManager* BuildLevelManager(orbit::Scene& scene, ManagerLocator& locator);
// The money label, object "MoneyText", under `parent` (the canvas) or at the root.
UIMoneyText* BuildMoneyText(orbit::Scene& scene, orbit::GameObject* parent = nullptr);
