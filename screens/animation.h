// A looping picture-strip animation of the menu screens (the two flames).
#pragma once

#include <string>

namespace zerant {

struct TAnimation {
  int X = 0;  // top-left corner
  int Y = 0;
  std::string Picture;  // image-list name
  int Frame = 0;        // pattern drawn next
  int FrameCount = 0;   // patterns in the loop
};

}  // namespace zerant
