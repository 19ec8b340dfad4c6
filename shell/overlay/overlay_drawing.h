// Drawing helpers for what lies over the shown picture (notices, the
// settings panel): darkened and filled boxes, texts fitted to a width.
#pragma once

#include <string>

#include "media/display/surface.h"

namespace zerant {

class TDirectDrawSurfaceCanvas;
class TPictureCollection;

// A box on the frame, right and bottom excluded (where tests click).
struct TOverlayBox {
  int Left, Top, Right, Bottom;
};

// Halves the brightness of every pixel in x1..x2-1, y1..y2-1 (clipped).
void DarkenBox(TDirectDrawSurface& surface, int x1, int y1, int x2, int y2);
// Brings every pixel a quarter of the way to white (a chosen row).
void LightenBox(TDirectDrawSurface& surface, int x1, int y1, int x2, int y2);
void FillBox(TDirectDrawSurface& surface, int x1, int y1, int x2, int y2, TColor color);
// One of the game's pictures at its own size at x, y; a box of the fallback
// colour, width by height, when the data set lacks it.
void DrawPictureOr(TPictureCollection& pictures, TDirectDrawSurface& frame, const char* name, int x,
                   int y, int width, int height, TColor fallback);
// The menus' glow over a chosen row or button.
void GlowBox(TPictureCollection& pictures, TDirectDrawSurface& frame, int x1, int y1, int x2,
             int y2);
// The text cut to at most width pixels in the canvas's font: the start is
// kept and "..." ends it, or (keepEnd) the end is kept, for a file's path.
std::string FitText(TDirectDrawSurfaceCanvas& canvas, const std::string& text, int width,
                    bool keepEnd = false);

}  // namespace zerant
