#include "media/platform/sharp_stretch.h"

#include <algorithm>
#include <cstring>

namespace zerant {

namespace {

int64_t FloorDiv(int64_t a, int64_t b) {
  const int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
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

namespace {

// The factor when the taps are plain repetition (target pixel i shows source
// pixel i / factor unmixed, the target a whole multiple), else 0.
int RepeatFactor(const std::vector<StretchTap>& taps, int sourceSize) {
  const int targetSize = static_cast<int>(taps.size());
  if (sourceSize <= 0 || targetSize % sourceSize != 0) return 0;
  const int factor = targetSize / sourceSize;
  for (int i = 0; i < targetSize; ++i) {
    const StretchTap& tap = taps[static_cast<size_t>(i)];
    if (tap.weight != 0 || tap.first != i / factor) return 0;
  }
  return factor;
}

}  // namespace

SharpStretch::SharpStretch(TSimdLevel level) : kernels_(StretchKernels(level)) {}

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
  const std::vector<StretchTap> across = StretchTaps(sourceWidth, targetWidth, prescale);
  down_ = StretchTaps(sourceHeight, targetHeight, prescale);
  acrossFactor_ = RepeatFactor(across, sourceWidth);
  if (acrossFactor_ > kMaxRepeat) acrossFactor_ = 0;
  downFactor_ = RepeatFactor(down_, sourceHeight);
  // The taps go left to right: past the first that shows the last source
  // pixel, all do (unmixed).
  acrossFirst_.assign(across.size(), 0);
  acrossWeights_.assign(across.size() * 4, 0);
  mixedAcross_ = 0;
  for (size_t x = 0; x < across.size(); ++x) {
    if (across[x].first >= sourceWidth - 1) break;
    acrossFirst_[x] = across[x].first;
    for (size_t i = 0; i < 4; ++i) {
      acrossWeights_[4 * x + i] = static_cast<uint16_t>(across[x].weight);
    }
    mixedAcross_ = static_cast<int>(x) + 1;
  }
  for (std::vector<uint32_t>& row : rows_) row.assign(static_cast<size_t>(targetWidth), 0);
  widened_.assign(static_cast<size_t>(sourceWidth), 0);
}

void SharpStretch::StretchRow(const uint32_t* source, uint32_t* row) const {
  if (acrossFactor_ != 0) {
    kernels_.Repeat(row, source, sourceWidth_, acrossFactor_);
    return;
  }
  kernels_.MixAcross(row, source, sourceWidth_, acrossFirst_.data(), acrossWeights_.data(),
                     mixedAcross_);
  std::fill(row + mixedAcross_, row + targetWidth_, source[sourceWidth_ - 1]);
}

void SharpStretch::Stretch(const uint8_t* source, int sourcePitch, int sourceWidth,
                           int sourceHeight, uint8_t* target, int targetPitch, int targetWidth,
                           int targetHeight, int prescale, StretchSource format, int firstRow,
                           int lastRow) {
  if (sourceWidth <= 0 || sourceHeight <= 0 || targetWidth <= 0 || targetHeight <= 0) return;
  firstRow = std::max(firstRow, 0);
  lastRow = std::min(lastRow, sourceHeight - 1);
  if (firstRow > lastRow) return;
  PrepareTaps(sourceWidth, sourceHeight, targetWidth, targetHeight, prescale);
  auto sourceRow = [&](int y) -> const uint32_t* {
    const uint8_t* row = source + static_cast<size_t>(y) * sourcePitch;
    if (format == StretchSource::XRGB32) return reinterpret_cast<const uint32_t*>(row);
    kernels_.Widen24(widened_.data(), row, sourceWidth);
    return widened_.data();
  };
  auto targetRow = [&](int y) {
    return reinterpret_cast<uint32_t*>(target + static_cast<size_t>(y) * targetPitch);
  };
  const size_t rowBytes = static_cast<size_t>(targetWidth) * 4;
  if (acrossFactor_ != 0 && downFactor_ != 0) {
    // Whole multiples both ways: each source row repeated across straight
    // into the target, then copied down.
    for (int y = firstRow; y <= lastRow; ++y) {
      uint32_t* out = targetRow(y * downFactor_);
      if (acrossFactor_ == 1 && format == StretchSource::BGR24) {
        kernels_.Widen24(out, source + static_cast<size_t>(y) * sourcePitch, sourceWidth);
      } else {
        kernels_.Repeat(out, sourceRow(y), sourceWidth, acrossFactor_);
      }
      for (int i = 1; i < downFactor_; ++i) {
        std::memcpy(targetRow(y * downFactor_ + i), targetRow(y * downFactor_ + i - 1), rowBytes);
      }
    }
    return;
  }
  rowOf_[0] = rowOf_[1] = -1;  // a new frame
  // The filtered row of source row y, made at most once per frame while
  // `keep` (the other row in use) stays.
  auto filtered = [&](int y, int keep) -> const uint32_t* {
    for (int slot = 0; slot < 2; ++slot) {
      if (rowOf_[slot] == y) return rows_[slot].data();
    }
    const int slot = rowOf_[0] == keep ? 1 : 0;
    StretchRow(sourceRow(y), rows_[slot].data());
    rowOf_[slot] = y;
    return rows_[slot].data();
  };
  auto wanted = [firstRow, lastRow](int row) { return row >= firstRow && row <= lastRow; };
  for (int y = 0; y < targetHeight; ++y) {
    const StretchTap& tap = down_[static_cast<size_t>(y)];
    if (!wanted(tap.first) && (tap.weight == 0 || !wanted(tap.second))) continue;
    uint32_t* out = targetRow(y);
    const uint32_t* upper = filtered(tap.first, tap.second);
    if (tap.weight == 0) {
      std::memcpy(out, upper, rowBytes);
      continue;
    }
    const uint32_t* lower = filtered(tap.second, tap.first);
    kernels_.MixDown(out, upper, lower, tap.weight, targetWidth);
  }
}

}  // namespace zerant
