#pragma once
// The first-play tutorial of the game scene: the controller with its seven hint objects at the
// upgrade buttons, the hand animations, and the speed-up tap control.
//
// Runs after the builders of the upgrade buttons and of the camera and settings objects: it finds
// them by name (AddBallButton, AddRingButton, MergeButton, IncomeButton, AddSystemButton,
// CameraGestures, SettingsSwitches) and binds the tutorial's steps to the buttons' clicks ahead of
// their purchase.
//
// Stable names: TutorialController, TutorialManager, TutorialCanvas, TutorialHintAddBall,
// TutorialHintAddRing, TutorialHintMerge, TutorialHintSpeedUp, TutorialHintSpeedUpFollowUp,
// TutorialHand<Kind>, SpeedUpTapArea.
#include "engine/Scene.h"

class ManagerLocator;
class TutorialController;

TutorialController* BuildTutorial(orbit::Scene& scene, ManagerLocator& locator);
// A full-screen tap control behind every other UI: a tap that is not a drag speeds the balls up.
orbit::GameObject* BuildSpeedUpTapArea(orbit::Scene& scene, ManagerLocator& locator);
