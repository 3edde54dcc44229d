#include "game/ui/SpeedBoosterPopUPButton.h"
