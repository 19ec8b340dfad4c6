// The plain per-pixel loops: unpack, apply the blend formula per channel,
// pack. They are the measure the SIMD loops are held to.
#include <array>
#include <cstring>

#include "media/images/span_kernels.h"

namespace zerant {

namespace {

// Walks count pixels, moving both pointers by F::kBytes per step; mode and keying are fixed at
// compile time, so the loop has no per-pixel branch on them.
template <class F, TBlendMode M, bool Keyed>
void PlainSpan(uint8_t* dst, const uint8_t* src, int count, const TSpanParams& p) {
  const int a = p.Alpha;
  for (int i = 0; i < count; ++i, dst += F::kBytes, src += F::kBytes) {
    const uint32_t s = F::Load(src);
    if constexpr (Keyed) {
      // Only the bits under F::kColorMask are compared with the key, and a matching pixel is
      // skipped, so the destination keeps what it had there.
      if ((s & F::kColorMask) == p.Key) continue;
    }
    if constexpr (M == TBlendMode::Copy) {
      // Unpacking and packing a pixel of the same format keeps its colour bits.
      F::Store(dst, s & F::kColorMask);
    } else {
      int sr, sg, sb, dr, dg, db;
      F::Unpack(s, sr, sg, sb);
      F::Unpack(F::Load(dst), dr, dg, db);
      // Only the third channel, blue, passes true as the template's second argument.
      F::Store(dst, F::Pack(BlendChannel<M, false>(sr, dr, a), BlendChannel<M, false>(sg, dg, a),
                            BlendChannel<M, true>(sb, db, a)));
    }
  }
}

// Entries go in pairs, unkeyed then keyed, as PlainSpanKernel's slot expects: mode value times
// two, plus one when keyed. Subtract, listed fourth, is found keyed at 3 * 2 + 1 = 7 only while
// the enumerators run 0 to 5 in this order.
template <class F>
constexpr std::array<TSpanKernel, kBlendModeCount * 2> KernelsOf() {
  return {
      &PlainSpan<F, TBlendMode::Copy, false>,
      &PlainSpan<F, TBlendMode::Copy, true>,
      &PlainSpan<F, TBlendMode::Add, false>,
      &PlainSpan<F, TBlendMode::Add, true>,
      &PlainSpan<F, TBlendMode::ScaledAdd, false>,
      &PlainSpan<F, TBlendMode::ScaledAdd, true>,
      &PlainSpan<F, TBlendMode::Subtract, false>,
      &PlainSpan<F, TBlendMode::Subtract, true>,
      &PlainSpan<F, TBlendMode::ScaledSubtract, false>,
      &PlainSpan<F, TBlendMode::ScaledSubtract, true>,
      &PlainSpan<F, TBlendMode::Blend, false>,
      &PlainSpan<F, TBlendMode::Blend, true>,
  };
}

constexpr auto kXRGB32 = KernelsOf<TFormatXRGB32>();
constexpr auto kRGB24 = KernelsOf<TFormatRGB24>();
constexpr auto kRGB565 = KernelsOf<TFormatRGB565>();
// Indexed pixels only ever get copied, so this table holds the two copy loops and PlainSpanKernel
// picks from it by keying alone.
constexpr std::array<TSpanKernel, 2> kIndexed8 = {
    &PlainSpan<TFormatIndexed8, TBlendMode::Copy, false>,
    &PlainSpan<TFormatIndexed8, TBlendMode::Copy, true>};

}  // namespace

TSpanKernel PlainSpanKernel(TFormatKind kind, TBlendMode mode, bool keyed) {
  const size_t slot = static_cast<size_t>(mode) * 2 + (keyed ? 1 : 0);
  switch (kind) {
    case TFormatKind::XRGB32:
      return kXRGB32[slot];
    case TFormatKind::RGB24:
      return kRGB24[slot];
    case TFormatKind::RGB565:
      return kRGB565[slot];
    case TFormatKind::Indexed8:
      return kIndexed8[keyed ? 1 : 0];
    default:
      return nullptr;
  }
}

TSimdLevel BestSimdLevel() {
#if defined(__x86_64__) || defined(__i386__)
  // Computed once on first call and kept in a function-local static; an x86 processor without AVX2
  // is taken to have SSE2.
  static const TSimdLevel level =
      __builtin_cpu_supports("avx2") ? TSimdLevel::AVX2 : TSimdLevel::SSE2;
  return level;
#else
  // The vector loops are x86's (a browser build has only the plain ones).
  return TSimdLevel::Plain;
#endif
}

void PlainGather32(uint8_t* out, const uint8_t* bits, int pitch, int count, int64_t u, int64_t v,
                   int64_t du, int64_t dv) {
  for (int i = 0; i < count; ++i, u += du, v += dv) {
    // u and v are 16.16 fixed point, so u = 0x18000 (1.5) reads column 1; nothing is
    // bounds-checked, so the caller keeps each sampled position inside the surface.
    std::memcpy(out + static_cast<size_t>(i) * 4, bits + (v >> 16) * pitch + (u >> 16) * 4, 4);
  }
}

void PlainGatherNarrow(uint8_t* out, const uint8_t* bits, int pitch, int count, int64_t u,
                       int64_t v, int64_t du, int64_t dv, int bytesPerPixel) {
  const size_t bytes = static_cast<size_t>(bytesPerPixel);
  for (int i = 0; i < count; ++i, u += du, v += dv) {
    std::memcpy(out + i * bytes, bits + (v >> 16) * pitch + (u >> 16) * bytesPerPixel, bytes);
  }
}

TGather32 Gather32(TSimdLevel level) {
  TGather32 gather = level == TSimdLevel::AVX2 ? Avx2Gather32() : nullptr;
  return gather ? gather : &PlainGather32;
}

TSpanKernel SpanKernel(TFormatKind kind, TBlendMode mode, bool keyed, TSimdLevel level) {
  TSpanKernel kernel = nullptr;
  // Tries AVX2, then SSE2 for any non-plain level, so an AVX2 request still gets SSE2 when no AVX2
  // loop exists; the plain loops come last and return null only for kinds they lack.
  if (level == TSimdLevel::AVX2) kernel = Avx2SpanKernel(kind, mode, keyed);
  if (!kernel && level != TSimdLevel::Plain) kernel = Sse2SpanKernel(kind, mode, keyed);
  if (!kernel) kernel = PlainSpanKernel(kind, mode, keyed);
  return kernel;
}

}  // namespace zerant
