#pragma once
// The first speed-boost offer of a level; queued like every pop-up that hides the upgrades. The
// capital "UP" is the game's own spelling, which its scene data uses.
#include "game/ui/popups/UICloseUpgradesPopUpPanel.h"

class SpeedBoosterPopUP : public UICloseUpgradesPopUpPanel {};
