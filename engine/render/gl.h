// The GL API we draw with: OpenGL ES 2 entry points (also present in Mesa's
// desktop GL library and resolved for whichever context is current).
#pragma once

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
