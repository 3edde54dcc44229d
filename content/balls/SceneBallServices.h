#pragma once
// The ball systems' feedback as the game scene gives it: the registered sound manager, haptic
// manager and tutorial, each skipped when the scene has none.
#include "game/core/BallServices.h"

class SceneBallServices : public BallServices {
public:
    void PlayIncomeSound() override;
    void PlayActionHaptic() override;
    void TellTutorialSpeedUp() override;
};
