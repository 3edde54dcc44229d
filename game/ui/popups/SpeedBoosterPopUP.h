#pragma once
// The first speed-boost offer of a level; queued like every pop-up that hides the upgrades.
#include "game/ui/popups/UICloseUpgradesPopUpPanel.h"

class SpeedBoosterPopUP : public UICloseUpgradesPopUpPanel {};
