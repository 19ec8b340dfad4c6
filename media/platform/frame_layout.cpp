/*
 * Integer arithmetic for showing a fixed-size frame in an output of any size. PlaceFrame chooses
 * the rectangle, and SharpPrescale the whole factor to enlarge by before filtering into that
 * rectangle. OutputToFrame and FrameToOutput map positions across the rectangle one axis at a
 * time. Products are taken in 64 bits and divided with FloorDiv, so positions left of or above the
 * frame round down the same way as those inside it.
 */
#include "media/platform/frame_layout.h"

#include <strings.h>

#include <algorithm>
#include <cstdint>

namespace zerant {

namespace {

// Rounds toward minus infinity, so that a pixel left of the frame is -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b) {
  const int64_t q = a / b;
  // C++ division truncates toward zero, so a remainder with mixed signs needs one less: -1 / 4
  // gives q 0, and -1 here.
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

FrameRect Centred(int width, int height, int outputWidth, int outputHeight) {
  // An odd leftover pixel goes right or below: a width of 640 in an output of 641 gives x 0.
  return {(outputWidth - width) / 2, (outputHeight - height) / 2, width, height};
}

FrameRect FitWithAspect(int frameWidth, int frameHeight, int outputWidth, int outputHeight) {
  int width = outputWidth;
  // Fills the width first, then shrinks if too tall. A 640x480 frame in 1920x1080 first gets a
  // height of 1440. That is too tall, so it becomes 1440 wide by 1080 high, at x 240.
  int height = static_cast<int>(static_cast<int64_t>(outputWidth) * frameHeight / frameWidth);
  if (height > outputHeight) {
    height = outputHeight;
    width = static_cast<int>(static_cast<int64_t>(outputHeight) * frameWidth / frameHeight);
  }
  // Keeps a tiny output from giving an empty rectangle.
  return Centred(std::max(width, 1), std::max(height, 1), outputWidth, outputHeight);
}

int CeilDiv(int a, int b) {
  return (a + b - 1) / b;
}

}  // namespace

const char* FrameScalingName(FrameScaling scaling) {
  switch (scaling) {
    case FrameScaling::Integer:
      return "integer";
    case FrameScaling::Smooth:
      return "smooth";
    case FrameScaling::Sharp:
      break;
  }
  // Sharp leaves the switch and shares the final return, so any value not listed also names
  // "sharp".
  return "sharp";
}

bool FrameScalingFromName(const std::string& name, FrameScaling& scaling) {
  for (FrameScaling mode : {FrameScaling::Sharp, FrameScaling::Integer, FrameScaling::Smooth}) {
    if (::strcasecmp(name.c_str(), FrameScalingName(mode)) == 0) {
      scaling = mode;
      return true;
    }
  }
  return false;
}

FrameRect PlaceFrame(int frameWidth, int frameHeight, int outputWidth, int outputHeight,
                     FrameScaling scaling) {
  if (frameWidth <= 0 || frameHeight <= 0 || outputWidth <= 0 || outputHeight <= 0) {
    // With any size not positive there is no scaling: the frame sits at the origin, with negative
    // sizes taken as 0.
    return {0, 0, std::max(frameWidth, 0), std::max(frameHeight, 0)};
  }
  if (scaling == FrameScaling::Integer) {
    // A factor of 0 means the output is smaller than the frame, so it falls through to the aspect
    // fit, which shrinks.
    const int factor = std::min(outputWidth / frameWidth, outputHeight / frameHeight);
    if (factor >= 1) {
      return Centred(frameWidth * factor, frameHeight * factor, outputWidth, outputHeight);
    }
  }
  return FitWithAspect(frameWidth, frameHeight, outputWidth, outputHeight);
}

int SharpPrescale(int frameWidth, int frameHeight, const FrameRect& rect) {
  if (frameWidth <= 0 || frameHeight <= 0) return 1;
  // Rounds up, so the filter only ever shrinks: 640 wide into 1440 is 2.25, which gives 3, a
  // 1920-wide texture.
  const int factor = std::max(CeilDiv(rect.w, frameWidth), CeilDiv(rect.h, frameHeight));
  return std::clamp(factor, 1, kMaxSharpPrescale);
}

int StartScale(int frameWidth, int frameHeight, int spaceWidth, int spaceHeight) {
  if (frameWidth <= 0 || frameHeight <= 0) return 1;
  return std::max(1, std::min(spaceWidth / frameWidth, spaceHeight / frameHeight));
}

int OutputToFrame(int outputPos, int rectStart, int rectSize, int frameSize) {
  // A rectangle with no size leaves the position as it is.
  if (rectSize <= 0) return outputPos;
  // 640 frame pixels shown as 1440 output pixels from 240: output 239 gives floor(-640/1440) = -1,
  // which is outside the frame.
  return static_cast<int>(
      FloorDiv(static_cast<int64_t>(outputPos - rectStart) * frameSize, rectSize));
}

int FrameToOutput(int framePos, int rectStart, int rectSize, int frameSize) {
  if (frameSize <= 0) return framePos;
  // Works in halves to stay whole: frame pixel 0 of 640, shown in 1440 from 240, gives 240 +
  // floor(1440/1280) = 241.
  return rectStart + static_cast<int>(FloorDiv((2 * static_cast<int64_t>(framePos) + 1) * rectSize,
                                               2 * frameSize));
}

int PointsToPixels(int points, int windowSize, int outputSize) {
  // Equal sizes need no scaling; 800 points over 1600 pixels doubles each point.
  if (windowSize <= 0 || windowSize == outputSize) return points;
  return static_cast<int>(FloorDiv(static_cast<int64_t>(points) * outputSize, windowSize));
}

int PixelsToPoints(int pixels, int windowSize, int outputSize) {
  if (outputSize <= 0 || windowSize == outputSize) return pixels;
  return static_cast<int>(FloorDiv(static_cast<int64_t>(pixels) * windowSize, outputSize));
}

}  // namespace zerant
