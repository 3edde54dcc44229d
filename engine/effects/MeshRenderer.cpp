#include "engine/effects/MeshRenderer.h"
