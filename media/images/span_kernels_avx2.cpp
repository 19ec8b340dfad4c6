// AVX2 span loops, compiled for AVX2 here alone and chosen at run time only
// on processors that have it. Everything compiled for AVX2 has internal
// linkage, so no shared inline function picks up AVX2 instructions.
#include <immintrin.h>

#include <cstring>

#include "media/images/span_kernels.h"

namespace zerant {

namespace {

// clang has no GCC target pragma; its attribute pragma does the same.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

struct TAvx2 {
  using Vec = __m256i;
  static Vec Load(const uint8_t* p) { return _mm256_loadu_si256(reinterpret_cast<const Vec*>(p)); }
  static void Store(uint8_t* p, Vec v) { _mm256_storeu_si256(reinterpret_cast<Vec*>(p), v); }
  static Vec FromLanes(__m128i lo, __m128i hi) { return _mm256_set_m128i(hi, lo); }
  static __m128i LowLane(Vec v) { return _mm256_castsi256_si128(v); }
  static __m128i HighLane(Vec v) { return _mm256_extracti128_si256(v, 1); }
  // Two lanes of five 24-bit pixels each, the second starting at byte 15 (the
  // first lane's last byte is the second's first); stored low lane first, so
  // the shared byte ends as the second lane has it.
  static Vec LoadLanes24(const uint8_t* p) {
    return FromLanes(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)),
                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 15)));
  }
  static void StoreLanes24(uint8_t* p, Vec v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), LowLane(v));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 15), HighLane(v));
  }
  template <class Pattern>
  static Vec BroadcastLane(const Pattern& p) {
    const auto lo = static_cast<int64_t>(p.Lo), hi = static_cast<int64_t>(p.Hi);
    return _mm256_set_epi64x(hi, lo, hi, lo);
  }
  static Vec Zero() { return _mm256_setzero_si256(); }
  static Vec Set32(int v) { return _mm256_set1_epi32(v); }
  static Vec Set16(int16_t v) { return _mm256_set1_epi16(v); }
  static Vec Set64(int64_t v) { return _mm256_set1_epi64x(v); }
  static Vec And(Vec a, Vec b) { return _mm256_and_si256(a, b); }
  static Vec Or(Vec a, Vec b) { return _mm256_or_si256(a, b); }
  static Vec AndNot(Vec a, Vec b) { return _mm256_andnot_si256(a, b); }
  static Vec AddsU8(Vec a, Vec b) { return _mm256_adds_epu8(a, b); }
  static Vec SubsU8(Vec a, Vec b) { return _mm256_subs_epu8(a, b); }
  static Vec AddsU16(Vec a, Vec b) { return _mm256_adds_epu16(a, b); }
  static Vec SubsU16(Vec a, Vec b) { return _mm256_subs_epu16(a, b); }
  static Vec Add16(Vec a, Vec b) { return _mm256_add_epi16(a, b); }
  static Vec Sub16(Vec a, Vec b) { return _mm256_sub_epi16(a, b); }
  static Vec MulLo16(Vec a, Vec b) { return _mm256_mullo_epi16(a, b); }
  template <int N>
  static Vec Srli16(Vec a) {
    return _mm256_srli_epi16(a, N);
  }
  template <int N>
  static Vec Slli16(Vec a) {
    return _mm256_slli_epi16(a, N);
  }
  // Unpacking and packing work within each 128-bit half; the pair undoes
  // itself, so pixels come back in their places.
  static Vec UnpackLo8(Vec a, Vec b) { return _mm256_unpacklo_epi8(a, b); }
  static Vec UnpackHi8(Vec a, Vec b) { return _mm256_unpackhi_epi8(a, b); }
  static Vec PackUs16(Vec a, Vec b) { return _mm256_packus_epi16(a, b); }
  template <int N>
  static Vec LaneSrliBytes(Vec a) {
    return _mm256_srli_si256(a, N);
  }
  template <int N>
  static Vec LaneSlliBytes(Vec a) {
    return _mm256_slli_si256(a, N);
  }
  static Vec CmpEq8(Vec a, Vec b) { return _mm256_cmpeq_epi8(a, b); }
  static Vec CmpEq32(Vec a, Vec b) { return _mm256_cmpeq_epi32(a, b); }
  static Vec CmpEq16(Vec a, Vec b) { return _mm256_cmpeq_epi16(a, b); }
};

#include "media/images/simd_span_loops.inc"

// Eight pixels a gather. The places are worked out in 32-bit lanes, so the
// surface must be small enough that every 16.16 coordinate and byte offset
// fits (every picture the game allows is); otherwise the plain loop runs.
// Lanes past the end of the span are masked off and read nothing.
void Avx2Gather32Span(uint8_t* out, const uint8_t* bits, int pitch, int count, int64_t u, int64_t v,
                      int64_t du, int64_t dv) {
  // The places of the first and the last pixel bound all the others; lane
  // arithmetic wraps modulo 2^32, which is exact for places that fit.
  constexpr int64_t kLimit = int64_t{1} << 31, kStepLimit = int64_t{1} << 40;
  bool fits = count > 0 && count < (1 << 22) && pitch > 0 && du < kStepLimit && du > -kStepLimit &&
              dv < kStepLimit && dv > -kStepLimit;
  if (fits) {
    const int64_t uLast = u + du * (count - 1), vLast = v + dv * (count - 1);
    // No std::min or std::max here: an inline template compiled for AVX2
    // could be the copy the linker keeps for every caller.
    const int64_t uHigh = u > uLast ? u : uLast, vHigh = v > vLast ? v : vLast;
    const int64_t uLow = u < uLast ? u : uLast, vLow = v < vLast ? v : vLast;
    fits = uLow >= 0 && vLow >= 0 && uHigh < kLimit && vHigh < kLimit &&
           (vHigh >> 16) * pitch + (uHigh >> 16) * 4 + 4 < kLimit;
  }
  if (!fits) {
    PlainGather32(out, bits, pitch, count, u, v, du, dv);
    return;
  }
  const __m256i steps = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  __m256i us = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(u)),
                                _mm256_mullo_epi32(steps, _mm256_set1_epi32(static_cast<int>(du))));
  __m256i vs = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(v)),
                                _mm256_mullo_epi32(steps, _mm256_set1_epi32(static_cast<int>(dv))));
  const __m256i du8 = _mm256_set1_epi32(static_cast<int>(du * 8));
  const __m256i dv8 = _mm256_set1_epi32(static_cast<int>(dv * 8));
  const __m256i pitches = _mm256_set1_epi32(pitch);
  const auto offsets = [&] {
    return _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(vs, 16), pitches),
                            _mm256_slli_epi32(_mm256_srai_epi32(us, 16), 2));
  };
  const int* base = reinterpret_cast<const int*>(bits);
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m256i pixels = _mm256_i32gather_epi32(base, offsets(), 1);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + static_cast<size_t>(i) * 4), pixels);
    us = _mm256_add_epi32(us, du8);
    vs = _mm256_add_epi32(vs, dv8);
  }
  if (i < count) {
    const __m256i live = _mm256_cmpgt_epi32(_mm256_set1_epi32(count - i), steps);
    const __m256i safe = _mm256_and_si256(offsets(), live);
    const __m256i pixels = _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), base, safe, live, 1);
    _mm256_maskstore_epi32(reinterpret_cast<int*>(out + static_cast<size_t>(i) * 4), live, pixels);
  }
}

// Three- and two-byte pixels, eight a gather of four bytes each from the
// pixel's first byte on (the surface keeps bytes to spare after its last
// row for the last pixel's extra ones), packed within each half and stored
// as whole pixels; the pixels past the last group of eight one by one.
template <int kBytes>
void Avx2GatherNarrowSpan(uint8_t* out, const uint8_t* bits, int pitch, int count, int64_t u,
                          int64_t v, int64_t du, int64_t dv) {
  constexpr int64_t kLimit = int64_t{1} << 31, kStepLimit = int64_t{1} << 40;
  bool fits = count >= 8 && count < (1 << 22) && pitch > 0 && du < kStepLimit && du > -kStepLimit &&
              dv < kStepLimit && dv > -kStepLimit;
  if (fits) {
    const int64_t uLast = u + du * (count - 1), vLast = v + dv * (count - 1);
    const int64_t uHigh = u > uLast ? u : uLast, vHigh = v > vLast ? v : vLast;
    const int64_t uLow = u < uLast ? u : uLast, vLow = v < vLast ? v : vLast;
    fits = uLow >= 0 && vLow >= 0 && uHigh < kLimit && vHigh < kLimit &&
           (vHigh >> 16) * pitch + (uHigh >> 16) * kBytes + 4 < kLimit;
  }
  int i = 0;
  if (fits) {
    const __m256i steps = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i us =
        _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(u)),
                         _mm256_mullo_epi32(steps, _mm256_set1_epi32(static_cast<int>(du))));
    __m256i vs =
        _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(v)),
                         _mm256_mullo_epi32(steps, _mm256_set1_epi32(static_cast<int>(dv))));
    const __m256i du8 = _mm256_set1_epi32(static_cast<int>(du * 8));
    const __m256i dv8 = _mm256_set1_epi32(static_cast<int>(dv * 8));
    const __m256i pitches = _mm256_set1_epi32(pitch);
    const __m256i widths = _mm256_set1_epi32(kBytes);
    // Each half's four pixels to its first 12 (or 8) bytes.
    const __m256i pack =
        kBytes == 3 ? _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1, 0, 1,
                                       2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1)
                    : _mm256_setr_epi8(0, 1, 4, 5, 8, 9, 12, 13, -1, -1, -1, -1, -1, -1, -1, -1, 0,
                                       1, 4, 5, 8, 9, 12, 13, -1, -1, -1, -1, -1, -1, -1, -1);
    const int* base = reinterpret_cast<const int*>(bits);
    for (; i + 8 <= count; i += 8) {
      const __m256i offsets =
          _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(vs, 16), pitches),
                           _mm256_mullo_epi32(_mm256_srai_epi32(us, 16), widths));
      const __m256i pixels = _mm256_shuffle_epi8(_mm256_i32gather_epi32(base, offsets, 1), pack);
      const __m128i low = _mm256_castsi256_si128(pixels);
      const __m128i high = _mm256_extracti128_si256(pixels, 1);
      uint8_t* at = out + static_cast<size_t>(i) * kBytes;
      if constexpr (kBytes == 3) {
        // 16 bytes, the last four of them overwritten by the second half.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at), low);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(at + 12), high);
        const uint32_t last = static_cast<uint32_t>(_mm_extract_epi32(high, 2));
        std::memcpy(at + 20, &last, 4);
      } else {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(at), low);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(at + 8), high);
      }
      us = _mm256_add_epi32(us, du8);
      vs = _mm256_add_epi32(vs, dv8);
    }
  }
  for (int64_t uu = u + du * i, vv = v + dv * i; i < count; ++i, uu += du, vv += dv) {
    std::memcpy(out + static_cast<size_t>(i) * kBytes,
                bits + (vv >> 16) * pitch + (uu >> 16) * kBytes, kBytes);
  }
}

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

}  // namespace

TGather32 Avx2GatherNarrow(int bytesPerPixel) {
  if (!__builtin_cpu_supports("avx2")) return nullptr;
  if (bytesPerPixel == 3) return &Avx2GatherNarrowSpan<3>;
  if (bytesPerPixel == 2) return &Avx2GatherNarrowSpan<2>;
  return nullptr;
}

TGather32 Avx2Gather32() {
  if (!__builtin_cpu_supports("avx2")) return nullptr;
  return &Avx2Gather32Span;
}

TSpanKernel Avx2SpanKernel(TFormatKind kind, TBlendMode mode, bool keyed) {
  if (!__builtin_cpu_supports("avx2")) return nullptr;
  return SelectSimdKernel<TAvx2>(kind, mode, keyed);
}

}  // namespace zerant
