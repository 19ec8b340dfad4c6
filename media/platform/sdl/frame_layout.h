// Where the frame lands in a window of any size, and the way back from a
// window position to a frame pixel. Plain arithmetic, so that the scaling
// rules can be checked without a window.
#pragma once

#include "media/platform/platform.h"

namespace zerant {

struct FrameRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

// The rectangle of an output (window pixels) that shows a frame of
// frameWidth x frameHeight, centred with its aspect kept. Integer scaling
// takes the largest whole factor that fits; in a window smaller than the
// frame both modes shrink it to fit.
FrameRect PlaceFrame(int frameWidth, int frameHeight, int outputWidth, int outputHeight,
                     FrameScaling scaling);

// The whole factor a window starts at: the largest that fits the space the
// desktop offers, at least 1.
int StartScale(int frameWidth, int frameHeight, int spaceWidth, int spaceHeight);

// One axis of the mapping between output pixels and frame pixels through the
// frame's rectangle (start, size) and the frame's own size. Positions on the
// border map outside the frame (below 0 or past its size), so nothing there
// is hit.
int OutputToFrame(int outputPos, int rectStart, int rectSize, int frameSize);
// The output pixel that shows the middle of a frame pixel.
int FrameToOutput(int framePos, int rectStart, int rectSize, int frameSize);

// Window positions (points) to output pixels and back, for screens that
// count more pixels than points.
int PointsToPixels(int points, int windowSize, int outputSize);
int PixelsToPoints(int pixels, int windowSize, int outputSize);

}  // namespace zerant
