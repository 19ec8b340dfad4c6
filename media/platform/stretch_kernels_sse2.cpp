// SSE2 stretch loops (every x86-64 processor has SSE2). Elsewhere (the
// browser build) this level has no loops of its own.
#include "media/platform/stretch_kernels.h"

#if defined(__x86_64__) || defined(__i386__)

#include <emmintrin.h>

#include <cstring>
#include <utility>

namespace zerant {

namespace {

struct TSse2Stretch {
  using Vec = __m128i;
  static constexpr int kPixels = 4;
  static Vec Load(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const Vec*>(p)); }
  static void Store(uint32_t* p, Vec v) { _mm_storeu_si128(reinterpret_cast<Vec*>(p), v); }
  static Vec Zero() { return _mm_setzero_si128(); }
  static Vec Set16(int16_t v) { return _mm_set1_epi16(v); }
  static Vec Add16(Vec a, Vec b) { return _mm_add_epi16(a, b); }
  static Vec Sub16(Vec a, Vec b) { return _mm_sub_epi16(a, b); }
  static Vec MulLo16(Vec a, Vec b) { return _mm_mullo_epi16(a, b); }
  template <int N>
  static Vec Srli16(Vec a) {
    return _mm_srli_epi16(a, N);
  }
  template <int N>
  static Vec Slli16(Vec a) {
    return _mm_slli_epi16(a, N);
  }
  static Vec UnpackLo8(Vec a, Vec b) { return _mm_unpacklo_epi8(a, b); }
  static Vec UnpackHi8(Vec a, Vec b) { return _mm_unpackhi_epi8(a, b); }
  static Vec PackUs16(Vec a, Vec b) { return _mm_packus_epi16(a, b); }
  // Each pair is one 8-byte load; the four are sorted into firsts and seconds.
  static void LoadPairs(const uint32_t* row, int, const int32_t* first, Vec& a, Vec& b) {
    auto pair = [row](int32_t at) {
      return _mm_loadl_epi64(reinterpret_cast<const Vec*>(row + at));
    };
    const Vec low = _mm_unpacklo_epi32(pair(first[0]), pair(first[1]));   // a0 a1 b0 b1
    const Vec high = _mm_unpacklo_epi32(pair(first[2]), pair(first[3]));  // a2 a3 b2 b3
    a = _mm_unpacklo_epi64(low, high);
    b = _mm_unpackhi_epi64(low, high);
  }
  static Vec WeightsLo(const uint16_t* w) {
    return _mm_loadu_si128(reinterpret_cast<const Vec*>(w));
  }
  static Vec WeightsHi(const uint16_t* w) {
    return _mm_loadu_si128(reinterpret_cast<const Vec*>(w + 8));
  }
  // Output pixel t of vector J is input pixel (4J + t) / K.
  template <int K, int J>
  static Vec Spread(Vec v) {
    constexpr int kOrder = ((4 * J + 0) / K) | ((4 * J + 1) / K) << 2 | ((4 * J + 2) / K) << 4 |
                           ((4 * J + 3) / K) << 6;
    return _mm_shuffle_epi32(v, kOrder);
  }
};

#include "media/platform/simd_stretch_loops.inc"

// No byte shuffle before SSSE3: one four-byte load per pixel, its fourth
// byte dropped; the last pixel is read byte by byte, so nothing past the
// row is touched.
void Sse2Widen24(uint32_t* out, const uint8_t* row, int count) {
  int x = 0;
  for (; x + 1 < count; ++x) {
    uint32_t v;
    std::memcpy(&v, row + 3 * x, 4);
    out[x] = v & 0x00FFFFFF;
  }
  if (x < count) {
    const uint8_t* p = row + 3 * x;
    out[x] = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
             static_cast<uint32_t>(p[2]) << 16;
  }
}

}  // namespace

TStretchKernels Sse2StretchKernels() {
  TStretchKernels k;
  k.MixAcross = &SimdMixAcross<TSse2Stretch>;
  k.MixDown = &SimdMixDown<TSse2Stretch>;
  k.Repeat = &SimdRepeat<TSse2Stretch>;
  k.Widen24 = &Sse2Widen24;
  return k;
}

}  // namespace zerant

#else

namespace zerant {

TStretchKernels Sse2StretchKernels() {
  return {};
}

}  // namespace zerant

#endif
