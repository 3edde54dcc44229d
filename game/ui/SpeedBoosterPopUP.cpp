#include "game/ui/SpeedBoosterPopUP.h"
