// The software sprite renderer behind every drawing operation of the picture
// list except the plain colour-keyed copy: scaled, rotated and waved drawing
// of one cell of a source surface onto a destination surface, with the blend
// modes' exact integer arithmetic.
#pragma once

#include <cstdint>

#include "media/images/image_list.h"
#include "media/images/pixel_formats.h"

namespace zerant {

// One cell of a picture surface and how it is keyed.
struct TSpriteSource {
  const TDirectDrawSurface* Surface = nullptr;
  TRect Cell;
  bool Transparent = true;  // skip pixels whose colour bits equal the surface's key
};

struct TBlend {
  TBlendMode Mode = TBlendMode::Copy;
  int Alpha = 255;
};

// The blend a drawing operation asks for, as the destination allows it: an
// indexed destination always copies.
TBlend BlendFor(const TDirectDrawSurface& dest, TBlendMode mode, int alpha);

// The cell scaled into destRect (DrawAdditive, DrawSubtractive).
void RenderRect(TDirectDrawSurface& dest, const TSpriteSource& src, const TRect& destRect,
                const TBlend& blend);

// Where a turned drawing may put pixels, relative to its point (x, y): the
// bounding box of the four corners turned, each truncated; columns
// MinX..MaxX-1, rows MinY..MaxY-1.
struct TTurnedBox {
  int64_t MinX = 0, MaxX = 0, MinY = 0, MaxY = 0;
};
TTurnedBox TurnedBox(int width, int height, double centerX, double centerY, int angle);

// The cell scaled to width x height, its point (centerX * width, centerY *
// height) at (x, y), turned clockwise by angle / 256 of a turn. The pixels
// drawn depend on (x, y) only by a shift: a turned drawing made once can be
// kept and copied with its key.
void RenderRotated(TDirectDrawSurface& dest, const TSpriteSource& src, int x, int y, int width,
                   int height, double centerX, double centerY, int angle, const TBlend& blend);

// The cell scaled to width x height at (x, y), each row shifted by a sine wave.
void RenderWaved(TDirectDrawSurface& dest, const TSpriteSource& src, int x, int y, int width,
                 int height, int amplitude, int length, int phase, const TBlend& blend);

// The plain colour-keyed copy of a cell at (x, y), unscaled (Draw).
void CopyCell(TDirectDrawSurface& dest, const TSpriteSource& src, int x, int y);

}  // namespace zerant
