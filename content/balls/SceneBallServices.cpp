#include "content/balls/SceneBallServices.h"

#include "game/core/ManagerLocator.h"
#include "game/services/HapticManager.h"
#include "game/services/SoundManager.h"
#include "game/ui/tutorial/TutorialController.h"

void SceneBallServices::PlayIncomeSound() {
    ManagerLocator* locator = ManagerLocator::Instance();
    if (locator && locator->soundManager) locator->soundManager->PlayIncomeEffect();
}

void SceneBallServices::PlayActionHaptic() {
    ManagerLocator* locator = ManagerLocator::Instance();
    if (locator && locator->hapticManager) locator->hapticManager->PlayActionMaded();
}

void SceneBallServices::TellTutorialSpeedUp() {
    ManagerLocator* locator = ManagerLocator::Instance();
    if (locator && locator->tutorialController) locator->tutorialController->CheckSpeedUp();
}
