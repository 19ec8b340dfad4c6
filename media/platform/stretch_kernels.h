// The row loops of the software enlargement (sharp_stretch.h): a source row
// filtered across, two filtered rows mixed down, a row whose every pixel is
// repeated a whole number of times, and a row of three-byte pixels widened
// to four. Each has a plain loop, the measure the others are held to, and
// SSE2 and AVX2 loops that give the same bytes, chosen by the processor as
// the span loops are (media/images/span_kernels.h).
//
// Mixing is byte by byte: (a x (256 - w) + b x w) div 256 of each of the
// four bytes of a pixel, w in 256ths.
#pragma once

#include <cstdint>

#include "media/images/span_kernels.h"

namespace zerant {

struct TStretchKernels {
  // out[x] mixes row[first[x]] and row[first[x] + 1] by weights[4x] (the
  // pixel's weight, written four times, once per byte) for x < count. The
  // row has rowLength pixels; every first[x] + 1 lies inside it, and first
  // never decreases.
  void (*MixAcross)(uint32_t* out, const uint32_t* row, int rowLength, const int32_t* first,
                    const uint16_t* weights, int count) = nullptr;
  // out[x] mixes upper[x] and lower[x] by weight (1..255) for x < count.
  void (*MixDown)(uint32_t* out, const uint32_t* upper, const uint32_t* lower, int weight,
                  int count) = nullptr;
  // Each of count pixels of row written factor times in a row (factor 1..8).
  void (*Repeat)(uint32_t* out, const uint32_t* row, int count, int factor) = nullptr;
  // count pixels of bytes B, G, R widened to 0x00RRGGBB.
  void (*Widen24)(uint32_t* out, const uint8_t* row, int count) = nullptr;
};

// The largest factor Repeat takes.
constexpr int kMaxRepeat = 8;

// Per level: the loops the level has of its own, nullptr for the others
// (and for all of them where the processor's level is not x86's).
TStretchKernels PlainStretchKernels();
TStretchKernels Sse2StretchKernels();
TStretchKernels Avx2StretchKernels();

// The fastest loops of a level, each missing one taken from the level below.
TStretchKernels StretchKernels(TSimdLevel level);
inline TStretchKernels StretchKernels() {
  return StretchKernels(BestSimdLevel());
}

// The name of a level, for the logs ("plain", "SSE2", "AVX2").
const char* SimdLevelName(TSimdLevel level);

}  // namespace zerant
