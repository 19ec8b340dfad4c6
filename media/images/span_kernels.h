// The inner pixel loops of the sprite renderer: one contiguous run of source
// pixels combined into one contiguous run of destination pixels, both in the
// same format. Each format, blend mode and colour-key choice has its own loop,
// picked once per drawing call; every mode at 32, 24 and 16 bits also has
// SSE2 and AVX2 loops that give the same bytes as the plain ones.
#pragma once

#include <cstdint>

#include "media/images/pixel_formats.h"

namespace zerant {

struct TSpanParams {
  int Alpha = 255;   // the scaled and blend modes' factor, 0..255
  uint32_t Key = 0;  // native colour key, colour bits only
};

using TSpanKernel = void (*)(uint8_t* dst, const uint8_t* src, int count, const TSpanParams& p);

enum class TSimdLevel { Plain, SSE2, AVX2 };

// The fastest level this processor runs.
TSimdLevel BestSimdLevel();

// The loop for a format (not Other), mode and key choice at a level; a level
// without a loop of its own for that combination gives the plain loop. An
// indexed format always copies.
TSpanKernel SpanKernel(TFormatKind kind, TBlendMode mode, bool keyed, TSimdLevel level);
inline TSpanKernel SpanKernel(TFormatKind kind, TBlendMode mode, bool keyed) {
  return SpanKernel(kind, mode, keyed, BestSimdLevel());
}

// Per level: nullptr when the level has no loop of its own.
TSpanKernel PlainSpanKernel(TFormatKind kind, TBlendMode mode, bool keyed);
TSpanKernel Sse2SpanKernel(TFormatKind kind, TBlendMode mode, bool keyed);
TSpanKernel Avx2SpanKernel(TFormatKind kind, TBlendMode mode, bool keyed);

// Gathers count 32-bit source pixels into out: pixel i is the one at
// column (u + i * du) div 65536 and row (v + i * dv) div 65536 of the
// surface whose first row is at bits. Every sampled place lies inside the
// surface.
using TGather32 = void (*)(uint8_t* out, const uint8_t* bits, int pitch, int count, int64_t u,
                           int64_t v, int64_t du, int64_t dv);

// The plain gathering loop, and the fastest this processor runs (an AVX2
// gather where it has one); both give the same pixels.
void PlainGather32(uint8_t* out, const uint8_t* bits, int pitch, int count, int64_t u, int64_t v,
                   int64_t du, int64_t dv);
TGather32 Gather32(TSimdLevel level);
inline TGather32 Gather32() {
  return Gather32(BestSimdLevel());
}
// nullptr without AVX2.
TGather32 Avx2Gather32();

// The same for three- and two-byte pixels (the pixel's own bytes into out,
// count * bytesPerPixel of them). Each pixel is read four bytes at a time,
// so up to two bytes after the last sampled pixel are read too: a surface
// keeps bytes to spare after its last row for them. The plain loop
// (PlainGatherNarrow) reads only the pixels; nullptr without AVX2 and for
// other sizes.
void PlainGatherNarrow(uint8_t* out, const uint8_t* bits, int pitch, int count, int64_t u,
                       int64_t v, int64_t du, int64_t dv, int bytesPerPixel);
TGather32 Avx2GatherNarrow(int bytesPerPixel);

}  // namespace zerant
