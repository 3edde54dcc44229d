#include "game/ui/tutorial/TutorialController.h"

#include <algorithm>
#include <cstdint>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "game/core/CurrencyManager.h"
#include "game/core/GameManager.h"
#include "game/core/ManagerLocator.h"
#include "game/services/EventController.h"
#include "game/ui/shop/UIInGameButton.h"

using namespace orbit;

void TutorialController::OnEnable() {
    if (!Helpers::IsTutorialPlayed()) StartTutorial();
}

void TutorialController::Start() {
    // By now the level's row is loaded. A save whose row is already full (written elsewhere, or
    // kept without its settings) leaves the first step, adding a ball, nothing to do, and every
    // other button would stay sealed for good: this is no new player.
    if (isTutorialPlaying && addedBallCoumt == 0 && addBallButton && !addBallButton->IsUpgradeApplicable()) {
        Debug::Log("Ending tutorial: no ball can be added");
        EndTutorial();
        Step(0);
    }
}

orbit::Routine TutorialController::SaveTheWalkThrough() {
    // Its purchases are kept at once, not a periodic save later; a frame on, so the click that
    // ended it has bought its merge too.
    co_await orbit::NextFrame();
    ManagerLocator::Tell(&ManagerLocator::gameManager, &GameManager::SaveGameState);
}

void TutorialController::StartTutorial() {
    Debug::Log("Starting tutorial");
    const int grant = CalculateTutorialCost();
    CurrencyManager::AddCurrency(grant);
    // Enabled with the scene, before the game manager's start loads the money: the grant is added
    // to what each key holds, so a save with money but no tutorial flag keeps its money.
    CurrencyManager::AddToStoredCurrency(grant);
    isTutorialPlaying = true;
    Seal(mergeButton, true);
    Seal(incomeButton, true);
    Seal(addCircleButton, true);
    Seal(addSystemButton, true);
    // Stored at once: a tutorial that is interrupted is not offered again.
    SetTutorialShowed();
    Hide(3);
    Hide(4);
    // One hint (and one hand) at a time: the speed-up hint waits for the end of the steps.
    Show(0);
    Step(1);
}

void TutorialController::AddBallClicked() {
    if (!isTutorialPlaying) return;
    Seal(addBallButton, true);
    if (addedBallCoumt == 0) Seal(addCircleButton, false);
    ++addedBallCoumt;
    Step(addedBallCoumt == 1 ? 2 : 4);
    if (addedBallCoumt == 2) {
        Seal(mergeButton, false);
        Seal(addCircleButton, true);
        Hide(0);
        Show(3);
        Show(2);
    } else {
        Hide(0);
        Show(1);
    }
}

void TutorialController::AddRingClicked() {
    if (!isTutorialPlaying) return;
    Step(3);
    Seal(addCircleButton, true);
    Seal(addBallButton, false);
    Hide(1);
    Show(0);
}

void TutorialController::AddMergeClicked() {
    if (!isTutorialPlaying) return;
    EndTutorial();
    Step(5);
}

void TutorialController::Step(int step) {
    ManagerLocator::Tell(&ManagerLocator::eventManager, &EventController::SendTutorialStep, step);
}

void TutorialController::EndTutorial() {
    isTutorialPlaying = false;
    StartCoroutine(SaveTheWalkThrough());
    Hide(0);
    Hide(1);
    Hide(2);
    Show(3);
    Show(4);
    Seal(addBallButton, false);
    Seal(addCircleButton, false);
    Seal(mergeButton, false);
    Seal(incomeButton, false);
    Seal(addSystemButton, false);
    if (!_isSppedUpShowed) {
        _speedUpHintUp = true;
        Show(5);
    }
}

void TutorialController::CheckSpeedUp() {
    if (!_speedUpHintUp || _isSppedUpShowed) return;
    _isSppedUpShowed = true;
    Hide(5, 0.5f);
    Show(6, 0.5f);
    Hide(6, 3.0f);
}

void TutorialController::SetTutorialShowed() {
    Helpers::SetTutorialPlayed();
}

int TutorialController::CalculateTutorialCost() const {
    // Summed wide: four large remote prices must not wrap round to a negative grant.
    std::int64_t cost = 0;
    if (addBallButton) cost += std::int64_t{addBallButton->GetPrice(0)} + addBallButton->GetPrice(1);
    if (addCircleButton) cost += addCircleButton->GetPrice(0);
    if (mergeButton) cost += mergeButton->GetPrice(0);
    return static_cast<int>(std::clamp<std::int64_t>(cost, INT32_MIN, INT32_MAX));
}

// Seals take effect at the button's next evaluation, at the next change of money.
void TutorialController::Seal(UIInGameButton* button, bool sealed) {
    if (button) button->isSealed = sealed;
}

void TutorialController::Show(int index, float delay) {
    StartCoroutine(OpenWithDelay(index, delay));
}

void TutorialController::Hide(int index, float delay) {
    StartCoroutine(CloseWithDelay(index, delay));
}

orbit::Routine TutorialController::OpenWithDelay(int index, float delay) {
    co_await WaitForSeconds(delay);
    if (index >= 0 && index < static_cast<int>(openObjects.size()) && openObjects[index])
        openObjects[index]->SetActive(true);
}

orbit::Routine TutorialController::CloseWithDelay(int index, float delay) {
    co_await WaitForSeconds(delay);
    if (index >= 0 && index < static_cast<int>(openObjects.size()) && openObjects[index])
        openObjects[index]->SetActive(false);
}
