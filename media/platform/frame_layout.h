// Where the frame lands in a window of any size, how it is enlarged there,
// and the way back from a window position to a frame pixel. Plain
// arithmetic, shared by the desktop window and the browser's canvas, so
// that the scaling rules are the same everywhere and can be checked without
// a window.
#pragma once

#include <string>

#include "media/platform/platform.h"

namespace zerant {

struct FrameRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool operator==(const FrameRect&) const = default;
};

// The scaling modes as the settings name them: "sharp", "integer", "smooth".
const char* FrameScalingName(FrameScaling scaling);
// False for any other name (letter case does not matter).
bool FrameScalingFromName(const std::string& name, FrameScaling& scaling);

// The rectangle of an output (window pixels) that shows a frame of
// frameWidth x frameHeight, centred with its aspect kept. Sharp and smooth
// fill the output; integer takes the largest whole factor that fits. In an
// output smaller than the frame every mode shrinks it to fit.
FrameRect PlaceFrame(int frameWidth, int frameHeight, int outputWidth, int outputHeight,
                     FrameScaling scaling);

// The largest whole factor the sharp enlargement goes through: a picture of
// that many times the frame would be a texture of unreasonable size.
constexpr int kMaxSharpPrescale = 8;

// The whole factor a sharp enlargement first applies, nearest-neighbour,
// before it filters to `rect`: the smallest that reaches the rectangle on
// both axes (so the filtering only ever shrinks), 1 when the frame is shown
// at its size or smaller.
int SharpPrescale(int frameWidth, int frameHeight, const FrameRect& rect);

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
