#include "media/platform/sdl/sdl_platform.h"
#include "world/a.h"
