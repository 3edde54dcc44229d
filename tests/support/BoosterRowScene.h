#pragma once
// BoosterTestScene plus the screens the boosters live in: the buttons manager with its scheduler,
// the pop-up queue, the screen manager, the income multiplier and the speed boost, and the booster
// objects exactly as the game scene builds them.
#include "content/ui/boosters/BoosterObjects.h"
#include "engine/ui/Button.h"
#include "game/balls/BallSpeedBoost.h"
#include "game/core/EventManager.h"
#include "game/core/StatsManager.h"
#include "game/ui/UIPopUpManager.h"
#include "game/ui/boosters/DoubleIncomeButton.h"
#include "game/ui/boosters/LastMergedBallBoosterButton.h"
#include "game/ui/boosters/LastMergedBallPopUp.h"
#include "game/ui/boosters/SpecialBallButton.h"
#include "game/ui/boosters/SpeedBoosterButton.h"
#include "game/ui/boosters/UIButtonsManager.h"
#include "game/ui/boosters/UICoroutineManager.h"
#include "game/ui/popups/FirstPopUpRwButton.h"
#include "game/ui/popups/SpeedBoosterPopUP.h"
#include "game/ui/popups/SpeedBoosterPopUPButton.h"
#include "game/ui/screens/UIManager.h"
#include "support/BoosterTestScene.h"

class BoosterRowScene : public BoosterTestScene {
protected:
    void SetUp() override {
        BoosterTestScene::SetUp();
        scene->BeginBuild();
        stats = managers->AddComponent<StatsManager>();
        speedBoost = managers->AddComponent<BallSpeedBoost>();
        coroutines = managers->AddComponent<UICoroutineManager>();
        popUps = managers->AddComponent<UIPopUpManager>();
        buttonsManager = managers->AddComponent<UIButtonsManager>();
        locator->statsManager = stats;
        locator->ballSpeedBoostManager = speedBoost;
        locator->UICoroutineManager = coroutines;
        locator->UIPopUpManager = popUps;
        orbit::GameObject* canvas = scene->CreateGameObject("Canvas");
        startUI = scene->CreateGameObject("StartUI", canvas);
        inGameUI = scene->CreateGameObject("InGameUI", canvas);
        winUI = scene->CreateGameObject("WinUI", canvas);
        row = scene->CreateGameObject("BoosterRow", canvas);
        screens = managers->AddComponent<UIManager>();
        screens->startUI() = startUI;
        screens->inGameUI() = inGameUI;
        screens->winUI() = winUI;
        screens->rwButtonsUI = row;
        locator->uIManager = screens;
        boosters = BuildBoosters(*scene, *locator);
        scene->EndBuild();
        Frames(1); // start handlers: intervals, money; the SDK reports ready
        remote->interActive = true;
    }

    // The level starts as the play control starts it: the event, then the running flag.
    void StartLevel() {
        EventManager::OnLevelStart.Invoke();
        LevelManager::isLevelStarted = true;
    }
    static bool Tap(orbit::GameObject& object) {
        orbit::Button* button = object.GetComponent<orbit::Button>();
        return button && button->Click();
    }
    static bool Shown(const orbit::Component* c) { return c && c->gameObject().activeInHierarchy(); }

    StatsManager* stats = nullptr;
    BallSpeedBoost* speedBoost = nullptr;
    UICoroutineManager* coroutines = nullptr;
    UIPopUpManager* popUps = nullptr;
    UIButtonsManager* buttonsManager = nullptr;
    UIManager* screens = nullptr;
    orbit::GameObject* startUI = nullptr;
    orbit::GameObject* inGameUI = nullptr;
    orbit::GameObject* winUI = nullptr;
    orbit::GameObject* row = nullptr;
    BoosterObjects boosters;
};
