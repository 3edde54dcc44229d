#pragma once
// The one place the window code gets its GL declarations from. Only calls that OpenGL ES 3.0 also
// has are used, so the same renderer builds for browsers (WebGL 2); desktop links them from libGL.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <GL/glcorearb.h>
#endif
