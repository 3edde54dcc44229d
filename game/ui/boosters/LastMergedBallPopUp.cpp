/*
 * Splits ball offers between this pop-up and the main-screen button. A first merge picks the
 * picture and queues the pop-up, while a repeated one goes directly to the button. Declining the
 * pop-up opens the button too.
 */
#include "game/ui/boosters/LastMergedBallPopUp.h"

#include "engine/GameObject.h"
#include "game/ui/boosters/LastMergedBallBoosterButton.h"

using namespace orbit;

void LastMergedBallPopUp::SetButton(int ballLevel, bool isFirstMerged) {
    lastMergedBallLevel = ballLevel;
    // Done for first and repeated merges alike, so the button already holds the level whichever
    // way the offer goes.
    if (lastMergedBallBoosterButton) lastMergedBallBoosterButton->SetButton(ballLevel);
    if (isFirstMerged) {
        SetBalls(ballLevel);
        Open();
    } else if (lastMergedBallBoosterButton) {
        lastMergedBallBoosterButton->Open();
    }
}

void LastMergedBallPopUp::SetBallSprites(const LevelData& /*levelData*/) {}

// Hands over lastMergedBallLevel, which each SetButton call overwrites.
void LastMergedBallPopUp::OnClickNoThanks() {
    if (!lastMergedBallBoosterButton) return;
    lastMergedBallBoosterButton->SetButton(lastMergedBallLevel);
    lastMergedBallBoosterButton->Open();
}

void LastMergedBallPopUp::SetBalls(int ballLevel) {
    DisableAllBalls();
    const int index = ballLevel - 1;
    if (index >= 0 && index < static_cast<int>(balls.size()) && balls[index]) balls[index]->SetActive(true);
}

void LastMergedBallPopUp::DisableAllBalls() {
    for (GameObject* ball : balls)
        if (ball) ball->SetActive(false);
}
