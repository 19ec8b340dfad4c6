// A picture decoded from a file: width x height pixels 0x00RRGGBB, row by row
// from the top.
#pragma once

#include <cstdint>
#include <vector>

namespace zerant {

struct TDecodedImage {
  int Width = 0;
  int Height = 0;
  std::vector<uint32_t> Pixels;
};

}  // namespace zerant
