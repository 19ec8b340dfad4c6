#include "media/platform/sharp_stretch.h"

#include <algorithm>
#include <cstring>

namespace zerant {

namespace {

int64_t FloorDiv(int64_t a, int64_t b) {
  const int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// a and b mixed byte by byte, `weight` 256ths of b: two bytes at a time, each
// in 16 bits of its own (255 x 256 still fits).
uint32_t Mix(uint32_t a, uint32_t b, uint32_t weight) {
  constexpr uint32_t kLanes = 0x00FF00FF;
  const uint32_t keep = 256 - weight;
  const uint32_t low = (((a & kLanes) * keep + (b & kLanes) * weight) >> 8) & kLanes;
  const uint32_t high = ((((a >> 8) & kLanes) * keep + ((b >> 8) & kLanes) * weight) >> 8) & kLanes;
  return low | (high << 8);
}

const uint32_t* RowAt(const void* pixels, int pitch, int y) {
  return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) +
                                           static_cast<size_t>(y) * pitch);
}

}  // namespace

// Target pixel i has its centre at (i + 0.5) / targetSize of the way along;
// in the enlarged picture (prescale x sourceSize pixels) that is position
// p = ((2i + 1) x enlarged - targetSize) / (2 x targetSize) counted from the
// first pixel's centre. Linear filtering mixes enlarged pixels floor(p) and
// floor(p) + 1; each is the source pixel it was enlarged from. Past either
// end the edge pixel repeats, as a texture clamped to its edge does.
std::vector<StretchTap> StretchTaps(int sourceSize, int targetSize, int prescale) {
  std::vector<StretchTap> taps(static_cast<size_t>(std::max(targetSize, 0)));
  if (sourceSize <= 0 || targetSize <= 0) return taps;
  prescale = std::max(prescale, 1);
  const int64_t enlarged = static_cast<int64_t>(prescale) * sourceSize;
  const int64_t twice = 2 * static_cast<int64_t>(targetSize);
  for (int i = 0; i < targetSize; ++i) {
    const int64_t numerator = (2 * static_cast<int64_t>(i) + 1) * enlarged - targetSize;
    const int64_t left = FloorDiv(numerator, twice);
    StretchTap& tap = taps[static_cast<size_t>(i)];
    if (left < 0 || left >= enlarged - 1) {
      tap.first = tap.second = left < 0 ? 0 : sourceSize - 1;
      continue;
    }
    tap.first = static_cast<int>(left / prescale);
    tap.second = static_cast<int>((left + 1) / prescale);
    const int64_t rest = numerator - left * twice;  // 0 .. twice - 1
    tap.weight = tap.first == tap.second ? 0 : static_cast<int>((rest * 256 + targetSize) / twice);
    if (tap.weight == 0) tap.second = tap.first;
    if (tap.weight == 256) {
      tap.first = tap.second;
      tap.weight = 0;
    }
  }
  return taps;
}

void SharpStretch::PrepareTaps(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight,
                               int prescale) {
  if (sourceWidth == sourceWidth_ && sourceHeight == sourceHeight_ && targetWidth == targetWidth_ &&
      targetHeight == targetHeight_ && prescale == prescale_) {
    return;
  }
  sourceWidth_ = sourceWidth;
  sourceHeight_ = sourceHeight;
  targetWidth_ = targetWidth;
  targetHeight_ = targetHeight;
  prescale_ = prescale;
  across_ = StretchTaps(sourceWidth, targetWidth, prescale);
  down_ = StretchTaps(sourceHeight, targetHeight, prescale);
  for (std::vector<uint32_t>& row : rows_) row.assign(static_cast<size_t>(targetWidth), 0);
}

void SharpStretch::StretchRow(const uint32_t* source, uint32_t* row) const {
  for (size_t x = 0; x < across_.size(); ++x) {
    const StretchTap& tap = across_[x];
    row[x] = tap.weight == 0
                 ? source[tap.first]
                 : Mix(source[tap.first], source[tap.second], static_cast<uint32_t>(tap.weight));
  }
}

void SharpStretch::Stretch(const uint8_t* source, int sourcePitch, int sourceWidth,
                           int sourceHeight, uint8_t* target, int targetPitch, int targetWidth,
                           int targetHeight, int prescale) {
  if (sourceWidth <= 0 || sourceHeight <= 0 || targetWidth <= 0 || targetHeight <= 0) return;
  PrepareTaps(sourceWidth, sourceHeight, targetWidth, targetHeight, prescale);
  rowOf_[0] = rowOf_[1] = -1;  // a new frame
  // The filtered row of source row y, made at most once per frame while
  // `keep` (the other row in use) stays.
  auto filtered = [&](int y, int keep) -> const uint32_t* {
    for (int slot = 0; slot < 2; ++slot) {
      if (rowOf_[slot] == y) return rows_[slot].data();
    }
    const int slot = rowOf_[0] == keep ? 1 : 0;
    StretchRow(RowAt(source, sourcePitch, y), rows_[slot].data());
    rowOf_[slot] = y;
    return rows_[slot].data();
  };
  const size_t rowBytes = static_cast<size_t>(targetWidth) * 4;
  for (int y = 0; y < targetHeight; ++y) {
    const StretchTap& tap = down_[static_cast<size_t>(y)];
    auto* out = reinterpret_cast<uint32_t*>(target + static_cast<size_t>(y) * targetPitch);
    const uint32_t* upper = filtered(tap.first, tap.second);
    if (tap.weight == 0) {
      std::memcpy(out, upper, rowBytes);
      continue;
    }
    const uint32_t* lower = filtered(tap.second, tap.first);
    const auto weight = static_cast<uint32_t>(tap.weight);
    for (int x = 0; x < targetWidth; ++x) out[x] = Mix(upper[x], lower[x], weight);
  }
}

}  // namespace zerant
