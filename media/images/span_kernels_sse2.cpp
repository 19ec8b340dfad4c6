// SSE2 span loops (every x86-64 processor has SSE2).
#include <emmintrin.h>

#include <cstring>

#include "media/images/span_kernels.h"

namespace zerant {

namespace {

// Maps the names used by the loops in simd_span_loops.inc onto SSE2 intrinsics; that file is
// included below inside this anonymous namespace, so its loops are built with TSse2 and stay local
// here. A register is one 128-bit lane, which is why the lane helpers hand their input straight
// back.
struct TSse2 {
  using Vec = __m128i;
  // Unaligned load and store, so pixel pointers need no 16-byte alignment; each call reads or
  // writes a full 16 bytes.
  static Vec Load(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const Vec*>(p)); }
  static void Store(uint8_t* p, Vec v) { _mm_storeu_si128(reinterpret_cast<Vec*>(p), v); }
  // One lane: five 24-bit pixels and the next pixel's first byte.
  static Vec LoadLanes24(const uint8_t* p) { return Load(p); }
  static void StoreLanes24(uint8_t* p, Vec v) { Store(p, v); }
  template <class Pattern>
  static Vec BroadcastLane(const Pattern& p) {
    // Hi goes to the upper 64 bits, Lo to the lower.
    return _mm_set_epi64x(static_cast<int64_t>(p.Hi), static_cast<int64_t>(p.Lo));
  }
  // With a single lane the second half has nowhere to go and is dropped.
  static Vec FromLanes(__m128i lo, __m128i) { return lo; }
  static __m128i LowLane(Vec v) { return v; }
  static __m128i HighLane(Vec v) { return v; }
  static Vec Zero() { return _mm_setzero_si128(); }
  static Vec Set32(int v) { return _mm_set1_epi32(v); }
  static Vec Set16(int16_t v) { return _mm_set1_epi16(v); }
  static Vec Set64(int64_t v) { return _mm_set1_epi64x(v); }
  static Vec And(Vec a, Vec b) { return _mm_and_si128(a, b); }
  static Vec Or(Vec a, Vec b) { return _mm_or_si128(a, b); }
  static Vec AndNot(Vec a, Vec b) { return _mm_andnot_si128(a, b); }
  // The U8 and U16 adds and subtracts saturate, clamping at 0 and the type's maximum instead of
  // wrapping.
  static Vec AddsU8(Vec a, Vec b) { return _mm_adds_epu8(a, b); }
  static Vec SubsU8(Vec a, Vec b) { return _mm_subs_epu8(a, b); }
  static Vec AddsU16(Vec a, Vec b) { return _mm_adds_epu16(a, b); }
  static Vec SubsU16(Vec a, Vec b) { return _mm_subs_epu16(a, b); }
  static Vec Add16(Vec a, Vec b) { return _mm_add_epi16(a, b); }
  static Vec Sub16(Vec a, Vec b) { return _mm_sub_epi16(a, b); }
  // Keeps the low 16 bits of each product.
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
  template <int N>
  static Vec LaneSrliBytes(Vec a) {
    // Shifts the whole register by N bytes rather than each element; N must be a compile-time
    // constant.
    return _mm_srli_si128(a, N);
  }
  template <int N>
  static Vec LaneSlliBytes(Vec a) {
    return _mm_slli_si128(a, N);
  }
  // Each compare sets an element to all ones where equal, else to zero.
  static Vec CmpEq8(Vec a, Vec b) { return _mm_cmpeq_epi8(a, b); }
  static Vec CmpEq32(Vec a, Vec b) { return _mm_cmpeq_epi32(a, b); }
  static Vec CmpEq16(Vec a, Vec b) { return _mm_cmpeq_epi16(a, b); }
};

#include "media/images/simd_span_loops.inc"

}  // namespace

TSpanKernel Sse2SpanKernel(TFormatKind kind, TBlendMode mode, bool keyed) {
  return SelectSimdKernel<TSse2>(kind, mode, keyed);
}

}  // namespace zerant
