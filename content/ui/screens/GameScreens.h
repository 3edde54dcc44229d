#pragma once
// Scene data of the game's screens on one portrait canvas (1080 x 1920): the top bar with the money
// and level labels, the start screen with its play control and the level navigation, the in-game
// screen with the six priced buttons in a row and the place of the booster row, the win screen
// with its continue control, and the screen managers (UIManager, UIButtonsManager, UICustomizer,
// UIPopUpManager, UICoroutineManager), registered with the locator. Object names are stable
// (README): GameCanvas, MoneyText, LevelText, StartUI, PlayButton, PreviousLevelButton,
// ForwardLevelButton, InGameUI, UpgradeRow, AddBallButton, MergeButton, AddRingButton, IncomeButton,
// AddSystemButton, NextLevelButton, BoosterRow, WinUI, ContinueButton.
#include <vector>

#include "engine/Scene.h"

class ManagerLocator;
class UIManager;
class UIButtonsManager;
class UICustomizer;
class UIInGameButton;

struct GameScreens {
    orbit::GameObject* canvas = nullptr;
    orbit::GameObject* startUI = nullptr;
    orbit::GameObject* inGameUI = nullptr;
    orbit::GameObject* winUI = nullptr;
    orbit::GameObject* boosterRow = nullptr;
    UIManager* uIManager = nullptr;
    UIButtonsManager* uIButtonsManager = nullptr;
    UICustomizer* uICustomizer = nullptr;
    std::vector<UIInGameButton*> buttons; // the six priced buttons, in row order
};

// Builds the screens; the game manager (when registered) gets the priced buttons to save. Runs
// after the core managers and before the boosters, which fill BoosterRow.
GameScreens BuildGameScreens(orbit::Scene& scene, ManagerLocator& locator);
