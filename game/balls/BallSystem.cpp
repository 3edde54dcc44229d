#include "game/balls/BallSystem.h"
