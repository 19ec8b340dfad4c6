// The frame brought to its window size in software, filtered: as if it were
// first enlarged by a whole factor, nearest-neighbour, and that picture then
// filtered linearly to the target size. A factor of 1 is plain linear
// filtering; the factor that reaches the target (SharpPrescale) keeps every
// pixel sharp and softens only the seams between them. It is what a
// graphics card does with a texture enlarged that way and drawn with linear
// filtering, without the enlarged picture ever being made.
//
// Pixels are 32 bits; each of their four bytes is filtered alike, so any
// channel order works as long as source and target share it.
#pragma once

#include <cstdint>
#include <vector>

namespace zerant {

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
  // Pitches in bytes; the regions must not overlap.
  void Stretch(const uint8_t* source, int sourcePitch, int sourceWidth, int sourceHeight,
               uint8_t* target, int targetPitch, int targetWidth, int targetHeight, int prescale);

 private:
  // The taps of the last call, kept while the sizes stay (every frame).
  void PrepareTaps(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight,
                   int prescale);
  // One source row filtered across into `row` (targetWidth pixels).
  void StretchRow(const uint32_t* source, uint32_t* row) const;

  int sourceWidth_ = 0;
  int sourceHeight_ = 0;
  int targetWidth_ = 0;
  int targetHeight_ = 0;
  int prescale_ = 0;
  std::vector<StretchTap> across_;
  std::vector<StretchTap> down_;
  // Two source rows filtered across, and which rows they hold (-1: none).
  std::vector<uint32_t> rows_[2];
  int rowOf_[2] = {-1, -1};
};

}  // namespace zerant
