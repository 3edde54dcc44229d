#pragma once
// The first offer of a newly reached ball level in this level of play. Declining hands the offer to
// the main-screen LastMergedBallBoosterButton.
#include <vector>

#include "game/ui/boosters/UICloseUpgradesPopUpPanel.h"

namespace orbit {
class GameObject;
}
class LastMergedBallBoosterButton;
class LevelData;

class LastMergedBallPopUp : public UICloseUpgradesPopUpPanel {
public:
    LastMergedBallBoosterButton* lastMergedBallBoosterButton = nullptr;
    std::vector<orbit::GameObject*> balls; // entry i shows ball level i + 1
    int lastMergedBallLevel = 1;           // the ball level the pop-up offers

    void SetButton(int ballLevel, bool isFirstMerged);
    void SetBallSprites(const LevelData& levelData); // does nothing
    // The decline control's handler; closing the pop-up is the decline control's own work.
    void OnClickNoThanks();

private:
    void SetBalls(int ballLevel);
    void DisableAllBalls();
};
