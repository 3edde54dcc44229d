#include "engine/effects/TextMesh.h"
