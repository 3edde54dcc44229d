#pragma once
// Schedules the booster offers at every level start, brings a used or expired booster back after
// its cool-down, and offers the last-merged-ball booster after merges to a new level.
#include <vector>

#include "engine/Component.h"

class UIObject;
class LastMergedBallPopUp;

class UIButtonsManager : public orbit::Component {
public:
    UIObject* SpeedBoosterPopUp = nullptr;              // the speed-booster pop-up
    LastMergedBallPopUp* lastMergedBallPopUp = nullptr; // the last-merged-ball pop-up
    UIObject* doubleIncomeButton = nullptr;             // the double-income booster button
    UIObject* specialBallButton = nullptr;              // the special-ball booster button
    std::vector<int> mergedBallsList;                   // ball levels offered since the level start

    // Closes the element now and opens it again `openAfterSeconds` seconds of game time later.
    void OnClickBoosterButton(float openAfterSeconds, UIObject* uIObject);

    void OnEnable() override;
    void OnDisable() override;

    void SetLevelSpecificUI();
    void OpenAtStart();
    void OnBallMerged(int newBallLevel);
};
