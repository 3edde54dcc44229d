#pragma once
// The one place the window code gets its GL declarations from. Only calls that OpenGL ES 3.0 also
// has are used, so the same renderer builds for browsers; desktop links them from libGL directly.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
