#pragma once
// The booster pop-up kind, offers the game makes by itself: it opens only while a level runs, and
// while it is shown interstitial pacing is paused. It never covers the upgrade row: the in-game
// screen stays up beside it (its buttons are saved as it opens, as a closing screen would save
// them), and a win or a step back to the previous level puts it away, so it never stands on the
// win or start screen. One still waiting when the level stopped is dropped when its turn comes.
#include "game/ui/UIPopUpPanel.h"

class UICloseUpgradesPopUpPanel : public UIPopUpPanel {
public:
    void Open() override;           // dropped unless LevelManager::isLevelStarted
    void OpenFromQueue() override;  // show, save the upgrade buttons, stop interstitials
    void CloseFromQueue() override; // hide, continue interstitials
    void Close() override;          // Dequeue()

    void OnEnable() override;  // shown: listens for the level's end
    void OnDisable() override; // hidden: stops listening
    void OnLevelOver();        // puts the shown pop-up away
};
