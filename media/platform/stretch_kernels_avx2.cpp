// AVX2 stretch loops, compiled for AVX2 here alone and chosen at run time
// only on processors that have it. Everything compiled for AVX2 has internal
// linkage, so no shared inline function picks up AVX2 instructions.
// Elsewhere (the browser build) this level has no loops of its own.
#include "media/platform/stretch_kernels.h"

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

#include <cstring>
#include <utility>

namespace zerant {

namespace {

// clang has no GCC target pragma; its attribute pragma does the same.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

struct TAvx2Stretch {
  using Vec = __m256i;
  static constexpr int kPixels = 8;
  static Vec Load(const uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const Vec*>(p)); }
  static void Store(uint32_t* p, Vec v) { _mm256_storeu_si256(reinterpret_cast<Vec*>(p), v); }
  static Vec Zero() { return _mm256_setzero_si256(); }
  static Vec Set16(int16_t v) { return _mm256_set1_epi16(v); }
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
  static Vec UnpackLo8(Vec a, Vec b) { return _mm256_unpacklo_epi8(a, b); }
  static Vec UnpackHi8(Vec a, Vec b) { return _mm256_unpackhi_epi8(a, b); }
  static Vec PackUs16(Vec a, Vec b) { return _mm256_packus_epi16(a, b); }
  // Enlarging, eight neighbouring target pixels show at most eight
  // neighbouring source pixels: two loads of the source from the first of
  // them, each sorted by the offsets from it. Otherwise (shrinking, or near
  // the row's end) each pair is one 8-byte load. No gathers: they are slow
  // on processors patched against leaks through them.
  static void LoadPairs(const uint32_t* row, int rowLength, const int32_t* first, Vec& a, Vec& b) {
    const int32_t start = first[0];
    if (first[7] - start < 8 && start + 9 <= rowLength) {
      const Vec offsets = _mm256_sub_epi32(Load(reinterpret_cast<const uint32_t*>(first)),
                                           _mm256_set1_epi32(start));
      a = _mm256_permutevar8x32_epi32(Load(row + start), offsets);
      b = _mm256_permutevar8x32_epi32(Load(row + start + 1), offsets);
      return;
    }
    auto pairs = [row](int32_t p, int32_t q) {  // ap aq bp bq
      return _mm_unpacklo_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + p)),
                                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + q)));
    };
    const Vec low = _mm256_set_m128i(pairs(first[4], first[5]), pairs(first[0], first[1]));
    const Vec high = _mm256_set_m128i(pairs(first[6], first[7]), pairs(first[2], first[3]));
    a = _mm256_unpacklo_epi64(low, high);
    b = _mm256_unpackhi_epi64(low, high);
  }
  // Unpacking works within each 128-bit lane: the low half holds pixels 0,
  // 1, 4 and 5, the high half 2, 3, 6 and 7.
  static Vec WeightsLo(const uint16_t* w) {
    return _mm256_permute2x128_si256(Load16(w), Load16(w + 16), 0x20);
  }
  static Vec WeightsHi(const uint16_t* w) {
    return _mm256_permute2x128_si256(Load16(w), Load16(w + 16), 0x31);
  }
  // Output pixel t of vector J is input pixel (8J + t) / K.
  template <int K, int J>
  static Vec Spread(Vec v) {
    return _mm256_permutevar8x32_epi32(
        v, _mm256_setr_epi32((8 * J + 0) / K, (8 * J + 1) / K, (8 * J + 2) / K, (8 * J + 3) / K,
                             (8 * J + 4) / K, (8 * J + 5) / K, (8 * J + 6) / K, (8 * J + 7) / K));
  }

 private:
  static Vec Load16(const uint16_t* w) {
    return _mm256_loadu_si256(reinterpret_cast<const Vec*>(w));
  }
};

#include "media/platform/simd_stretch_loops.inc"

// Eight pixels from 24 bytes: the second twelve moved to the high lane, then
// each lane's four pixels spread to four bytes each. A load reads 32 bytes,
// so the last pixels (those within 8 bytes of the row's end) are done one
// at a time.
void Avx2Widen24(uint32_t* out, const uint8_t* row, int count) {
  const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 0, 3, 4, 5, 0);
  const __m256i spread = _mm256_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1,  //
                                          0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
  int x = 0;
  for (; 3 * x + 32 <= 3 * count; x += 8) {
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + 3 * x));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x),
                        _mm256_shuffle_epi8(_mm256_permutevar8x32_epi32(bytes, lanes), spread));
  }
  for (; x < count; ++x) {
    const uint8_t* p = row + 3 * x;
    out[x] = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
             static_cast<uint32_t>(p[2]) << 16;
  }
}

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

}  // namespace

TStretchKernels Avx2StretchKernels() {
  if (!__builtin_cpu_supports("avx2")) return {};
  TStretchKernels k;
  k.MixAcross = &SimdMixAcross<TAvx2Stretch>;
  k.MixDown = &SimdMixDown<TAvx2Stretch>;
  k.Repeat = &SimdRepeat<TAvx2Stretch>;
  k.Widen24 = &Avx2Widen24;
  return k;
}

}  // namespace zerant

#else

namespace zerant {

TStretchKernels Avx2StretchKernels() {
  return {};
}

}  // namespace zerant

#endif
