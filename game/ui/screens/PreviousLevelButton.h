#pragma once
// The way back in the level system: offered from level 2 on.
#include "game/ui/screens/UIButtonObject.h"

class PreviousLevelButton : public UIButtonObject {
public:
    void OnEnable() override;      // closes itself on level 1 or outside the activated level system
    void OnClickButton() override; // OnPreviousLevel, then PreviousLevel
};
