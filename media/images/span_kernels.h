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

}  // namespace zerant
