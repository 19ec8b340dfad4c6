// The frame brought to its window size in software, filtered: as if it were
// first enlarged by a whole factor, nearest-neighbour, and that picture then
// filtered linearly to the target size. A factor of 1 is plain linear
// filtering; the factor that reaches the target (SharpPrescale) keeps every
// pixel sharp and softens only the seams between them. It is what a
// graphics card does with a texture enlarged that way and drawn with linear
// filtering, without the enlarged picture ever being made.
//
// Pixels are 32 bits; each of their four bytes is filtered alike, so any
// channel order works as long as source and target share it. A source of
// three-byte pixels (B, G, R) is widened row by row to 0x00RRGGBB as it is
// read, never as a whole picture.
//
// A whole multiple on an axis (every target pixel one source pixel, each
// repeated the same number of times) is made by repeating: across, each
// pixel written that many times; down, a repeated row is one copy of the
// row before. The row loops are SIMD where the processor has it
// (stretch_kernels.h), with the same pixels as the plain ones.
#pragma once

#include <climits>
#include <cstdint>
#include <vector>

#include "media/platform/stretch_kernels.h"

namespace zerant {

enum class StretchSource {
  XRGB32,  // four bytes a pixel, taken as they are
  BGR24,   // three bytes a pixel, B, G, R
};

// One target pixel along one axis: the source pixels it mixes and the share
// of the second, in 256ths (0 when it shows `first` alone).
struct StretchTap {
  int first = 0;
  int second = 0;
  int weight = 0;
};

std::vector<StretchTap> StretchTaps(int sourceSize, int targetSize, int prescale);

class SharpStretch {
 public:
  // The row loops of that level (the processor's best unless a test asks).
  explicit SharpStretch(TSimdLevel level = BestSimdLevel());

  // Pitches in bytes; the regions must not overlap. Only the target rows
  // that show source rows firstRow to lastRow are written (by default all);
  // the others are left as they are.
  void Stretch(const uint8_t* source, int sourcePitch, int sourceWidth, int sourceHeight,
               uint8_t* target, int targetPitch, int targetWidth, int targetHeight, int prescale,
               StretchSource format = StretchSource::XRGB32, int firstRow = 0,
               int lastRow = INT_MAX);

 private:
  // The taps of the last call, kept while the sizes stay (every frame).
  void PrepareTaps(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight,
                   int prescale);
  // One source row filtered across into `row` (targetWidth pixels).
  void StretchRow(const uint32_t* source, uint32_t* row) const;

  TStretchKernels kernels_;
  int sourceWidth_ = 0;
  int sourceHeight_ = 0;
  int targetWidth_ = 0;
  int targetHeight_ = 0;
  int prescale_ = 0;
  // Across, per target pixel: the first source pixel and the weight of the
  // one after it, written four times (the row loops' layout). The pixels
  // from mixedAcross_ on show the last source pixel alone.
  std::vector<int32_t> acrossFirst_;
  std::vector<uint16_t> acrossWeights_;
  int mixedAcross_ = 0;
  // The whole factor of an axis whose taps are plain repetition, else 0.
  int acrossFactor_ = 0;
  int downFactor_ = 0;
  std::vector<StretchTap> down_;
  std::vector<uint32_t> widened_;  // a three-byte source row, widened
  // Two source rows filtered across, and which rows they hold (-1: none).
  std::vector<uint32_t> rows_[2];
  int rowOf_[2] = {-1, -1};
};

}  // namespace zerant
