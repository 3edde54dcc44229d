#pragma once
// The first speed-boost offer of a level; queued like every pop-up that hides the upgrades.
#include "game/ui/UICloseUpgradesPopUpPanel.h"

class SpeedBoosterPopUP : public UICloseUpgradesPopUpPanel {};
