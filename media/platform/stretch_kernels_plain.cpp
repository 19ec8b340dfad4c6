// The plain stretch loops: one pixel at a time, the formulas as written in
// stretch_kernels.h. The SIMD loops are held to them.
#include <cstring>

#include "media/platform/stretch_kernels.h"

namespace zerant {

namespace {

// a and b mixed byte by byte, `weight` 256ths of b: two bytes at a time, each
// in 16 bits of its own (255 x 256 still fits).
uint32_t Mix(uint32_t a, uint32_t b, uint32_t weight) {
  constexpr uint32_t kLanes = 0x00FF00FF;
  const uint32_t keep = 256 - weight;
  const uint32_t low = (((a & kLanes) * keep + (b & kLanes) * weight) >> 8) & kLanes;
  const uint32_t high = ((((a >> 8) & kLanes) * keep + ((b >> 8) & kLanes) * weight) >> 8) & kLanes;
  return low | (high << 8);
}

void PlainMixAcross(uint32_t* out, const uint32_t* row, int, const int32_t* first,
                    const uint16_t* weights, int count) {
  for (int x = 0; x < count; ++x) {
    const uint32_t* pair = row + first[x];
    out[x] = Mix(pair[0], pair[1], weights[4 * x]);
  }
}

void PlainMixDown(uint32_t* out, const uint32_t* upper, const uint32_t* lower, int weight,
                  int count) {
  for (int x = 0; x < count; ++x) out[x] = Mix(upper[x], lower[x], static_cast<uint32_t>(weight));
}

void PlainRepeat(uint32_t* out, const uint32_t* row, int count, int factor) {
  for (int x = 0; x < count; ++x) {
    for (int i = 0; i < factor; ++i) *out++ = row[x];
  }
}

void PlainWiden24(uint32_t* out, const uint8_t* row, int count) {
  for (int x = 0; x < count; ++x, row += 3) {
    out[x] = static_cast<uint32_t>(row[0]) | static_cast<uint32_t>(row[1]) << 8 |
             static_cast<uint32_t>(row[2]) << 16;
  }
}

}  // namespace

TStretchKernels PlainStretchKernels() {
  TStretchKernels k;
  k.MixAcross = &PlainMixAcross;
  k.MixDown = &PlainMixDown;
  k.Repeat = &PlainRepeat;
  k.Widen24 = &PlainWiden24;
  return k;
}

TStretchKernels StretchKernels(TSimdLevel level) {
  TStretchKernels best = PlainStretchKernels();
  auto take = [&best](const TStretchKernels& k) {
    if (k.MixAcross) best.MixAcross = k.MixAcross;
    if (k.MixDown) best.MixDown = k.MixDown;
    if (k.Repeat) best.Repeat = k.Repeat;
    if (k.Widen24) best.Widen24 = k.Widen24;
  };
  if (level != TSimdLevel::Plain) take(Sse2StretchKernels());
  if (level == TSimdLevel::AVX2) take(Avx2StretchKernels());
  return best;
}

const char* SimdLevelName(TSimdLevel level) {
  switch (level) {
    case TSimdLevel::SSE2:
      return "SSE2";
    case TSimdLevel::AVX2:
      return "AVX2";
    case TSimdLevel::Plain:
      break;
  }
  return "plain";
}

}  // namespace zerant
