#pragma once
// The booster pop-up kind: it opens only while a level runs, and while it is shown the in-game
// screen with the upgrade buttons is closed and interstitial pacing is paused.
#include "game/ui/popups/UIPopUpPanel.h"

class UICloseUpgradesPopUpPanel : public UIPopUpPanel {
public:
    void Open() override;           // dropped unless LevelManager::isLevelStarted
    void OpenFromQueue() override;  // show, close the in-game screen, stop interstitials
    void CloseFromQueue() override; // hide, open the in-game screen, continue interstitials
    void Close() override;          // Dequeue()
};
