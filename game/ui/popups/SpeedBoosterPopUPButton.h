#pragma once
// The speed-booster pop-up's watch control: popUpPanel is the pop-up, mainMenuButton the
// SpeedBoosterButton.
#include "game/ui/popups/FirstPopUpRwButton.h"

class SpeedBoosterPopUPButton : public FirstPopUpRwButton {};
