/*
 * Keeps the ball level on offer, shows its picture and adds that ball once the advert is
 * completed. SetButton has to run before the offer opens, or the level from the previous call is
 * paid out.
 */
#include "game/ui/boosters/LastMergedBallBoosterButton.h"

#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "game/balls/BallSystemController.h"

using namespace orbit;

void LastMergedBallBoosterButton::SetButton(int ballLevel) {
    _lastMergedBallLevel = ballLevel;
    SetBalls(ballLevel);
}

void LastMergedBallBoosterButton::SetBallSprites(const LevelData& /*levelData*/) {}

void LastMergedBallBoosterButton::SetBalls(int ballLevel) {
    DisableAllBalls();
    // A level without an image shows none rather than reaching past the list.
    const int index = ballLevel - 1;
    // Level 3 shows balls[2]. With five entries, level 6 gives index 5 and level 0 gives -1, and
    // both leave every picture hidden.
    if (index >= 0 && index < static_cast<int>(balls.size()) && balls[index]) balls[index]->SetActive(true);
}

void LastMergedBallBoosterButton::DisableAllBalls() {
    for (GameObject* ball : balls)
        if (ball) ball->SetActive(false);
}

void LastMergedBallBoosterButton::OnRwCompleted() {
    if (BallSystemController* controller = BallSystemController::Instance())
        controller->AddBallLevel(_lastMergedBallLevel);
    Close();
}

void LastMergedBallBoosterButton::OnRwFailed() {}
