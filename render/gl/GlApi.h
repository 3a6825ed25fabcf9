#pragma once
// The GL entry points: epoxy's on the desktop, the browser's WebGL 2 (as OpenGL ES 3.0) on the web.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
