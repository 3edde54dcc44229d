#include "game/balls/RopelessBallController.h"
