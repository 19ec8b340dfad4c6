// Screenshots: a surface written as an RGB PNG file.
#pragma once

#include <string>

#include "media/display/surface.h"

namespace zerant {

// Writes the top-left width x height pixels of the surface (the whole surface
// for -1, cut to the surface where larger). Raises zerant::Exception naming
// the file when it cannot be written.
void WritePng(const TDirectDrawSurface& surface, const std::string& path, int width = -1,
              int height = -1);

}  // namespace zerant
