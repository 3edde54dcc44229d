#include "game/ui/popups/SpeedBoosterPopUPButton.h"
