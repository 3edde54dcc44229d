#pragma once
// The free way forward in the level system: offered on a level below the highest level reached.
#include "game/ui/screens/UIButtonObject.h"

class NextLevelButton : public UIButtonObject {
public:
    void OnEnable() override;      // closes itself unless the next level can be entered for free
    void OnClickButton() override; // NextLevel, then OnPreviousLevel
};
