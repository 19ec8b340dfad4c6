// A small stroke font for the lettering painted into pictures (the title
// plates, the credits cards, the panel labels). Capitals, digits and a few
// signs, each drawn as thick lines on a 4 x 6 grid.
#pragma once

#include <string>

#include "tools/datagen/raster.h"

namespace zerant::datagen {

struct TLettering {
  float Height = 12;      // cap height in pixels
  float Stroke = 2;       // line width in pixels
  float Spacing = 0.35f;  // gap between letters, in letter heights
  float Slant = 0;        // horizontal shift per pixel of height (italics)
};

// Width of a text in pixels (lower case is drawn as capitals).
float LetteringWidth(const std::string& text, const TLettering& style);
// Draws a text with its top-left corner at (x, y).
void DrawLettering(TRaster& r, float x, float y, const std::string& text, const TLettering& style,
                   TRgb colour, TMask* mask = nullptr);
// Draws a text centred on column cx.
void DrawLetteringCentred(TRaster& r, float cx, float y, const std::string& text,
                          const TLettering& style, TRgb colour, TMask* mask = nullptr);

}  // namespace zerant::datagen
