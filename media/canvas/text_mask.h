// One line of text as the font renderer gives it to the canvas.
#pragma once

#include <cstdint>
#include <vector>

namespace zerant {

// One line of text as coverage: one alpha byte per pixel, row by row. Width
// is the text's advance width and Height the font's line height, so the
// mask is the text cell TextOut covers; only a glyph that reaches below the
// line makes it taller.
struct TTextMask {
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Alpha;
};

}  // namespace zerant
