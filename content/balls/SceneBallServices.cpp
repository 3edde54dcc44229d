/*
 * Forwards each feedback call to ManagerLocator::Tell as a pair, locator slot and method to call,
 * so the manager is looked up at call time and no pointer to one is kept here.
 */
#include "content/balls/SceneBallServices.h"

#include "game/core/ManagerLocator.h"
#include "game/services/HapticManager.h"
#include "game/services/SoundManager.h"
#include "game/ui/tutorial/TutorialController.h"

void SceneBallServices::PlayIncomeSound() {
    ManagerLocator::Tell(&ManagerLocator::soundManager, &SoundManager::PlayIncomeEffect);
}

void SceneBallServices::PlayActionHaptic() {
    ManagerLocator::Tell(&ManagerLocator::hapticManager, &HapticManager::PlayActionMaded);
}

void SceneBallServices::TellTutorialSpeedUp() {
    ManagerLocator::Tell(&ManagerLocator::tutorialController, &TutorialController::CheckSpeedUp);
}
