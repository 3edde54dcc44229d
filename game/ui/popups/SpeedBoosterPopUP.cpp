#include "game/ui/popups/SpeedBoosterPopUP.h"
