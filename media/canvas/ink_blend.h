// Puts the ink of a rendered text line onto a surface: each pixel is mixed
// between the text colour and what lies under it by the glyph's coverage.
#pragma once

#include "media/canvas/text_mask.h"
#include "media/display/surface.h"

namespace zerant {

// The mask's top left lands at (x, y); whatever falls off the surface is
// skipped. Pixels of zero coverage are left alone, full coverage gets the
// text colour exactly.
void BlendInk(TDirectDrawSurface& surface, const TTextMask& mask, int x, int y, TColor color);

// The same through the surface's own colour conversion, for any format; the
// 32-, 24- and 16-bit loops above must give the very same pixels.
void BlendInkAnyFormat(TDirectDrawSurface& surface, const TTextMask& mask, int x, int y,
                       TColor color);

}  // namespace zerant
