/*
 * Adds stereo 16-bit frames, each side scaled by its own gain, into 32-bit sums, and packs sums
 * back into 16-bit frames. AddFrames lets the SSE2 loop take whole groups of four frames and the
 * plain loop the rest, so any frame count works. StoreSaturated splits its work the same way, in
 * groups of eight samples.
 */
#include "media/sound/mix_kernel.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zerant {

namespace {

#if defined(__SSE2__)

constexpr int32_t kUnity = 65536;

// Sign-extends eight 16-bit samples and adds them to eight sums.
inline void AddWidened(__m128i samples, int32_t* sum) {
  // Unpacking a register with itself puts each sample in the high half of a 32-bit lane; the
  // arithmetic shift by 16 brings it down with its sign.
  const __m128i low = _mm_srai_epi32(_mm_unpacklo_epi16(samples, samples), 16);
  const __m128i high = _mm_srai_epi32(_mm_unpackhi_epi16(samples, samples), 16);
  auto* out = reinterpret_cast<__m128i*>(sum);
  _mm_storeu_si128(out, _mm_add_epi32(_mm_loadu_si128(out), low));
  _mm_storeu_si128(out + 1, _mm_add_epi32(_mm_loadu_si128(out + 1), high));
}

// Four frames (eight samples) per step. A gain g in 0..65536 is split so that
// 16-bit lanes can take it: (s × g) >> 16 = mulhi(s, g - 65536) + s when
// g >= 32768, and mulhi(s, g) otherwise; the result always fits 16 bits.
int AddFramesSse2(const int16_t* samples, int32_t gainLeft, int32_t gainRight, int32_t* sum,
                  int frameCount) {
  // Frames past the last multiple of four, for example 3 of 11, are left to the plain loop.
  const int vectorFrames = frameCount & ~3;
  // At unity on both sides the samples are added unscaled, with no multiply.
  if (gainLeft == kUnity && gainRight == kUnity) {
    for (int i = 0; i < vectorFrames; i += 4) {
      AddWidened(_mm_loadu_si128(reinterpret_cast<const __m128i*>(samples + 2 * i)), sum + 2 * i);
    }
    return vectorFrames;
  }
  const auto lane = [](int32_t gain) { return static_cast<int16_t>(gain & 0xFFFF); };
  // A mask lane is all ones where the gain is 32768 or more, so the AND keeps s for the added
  // term, and is zero otherwise.
  const auto mask = [](int32_t gain) { return static_cast<int16_t>(gain >= 32768 ? -1 : 0); };
  const __m128i gains =
      _mm_setr_epi16(lane(gainLeft), lane(gainRight), lane(gainLeft), lane(gainRight),
                     lane(gainLeft), lane(gainRight), lane(gainLeft), lane(gainRight));
  const __m128i keep =
      _mm_setr_epi16(mask(gainLeft), mask(gainRight), mask(gainLeft), mask(gainRight),
                     mask(gainLeft), mask(gainRight), mask(gainLeft), mask(gainRight));
  for (int i = 0; i < vectorFrames; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(samples + 2 * i));
    // Example: sample 1000 with gain 49152. The lane holds -16384, mulhi gives -16384000 >> 16 =
    // -250, and adding the kept 1000 gives 750, the same as (1000 × 49152) >> 16.
    const __m128i scaled = _mm_add_epi16(_mm_mulhi_epi16(s, gains), _mm_and_si128(s, keep));
    AddWidened(scaled, sum + 2 * i);
  }
  return vectorFrames;
}

#endif

}  // namespace

void AddFramesPlain(const int16_t* samples, int32_t gainLeft, int32_t gainRight, int32_t* sum,
                    int frameCount) {
  for (int i = 0; i < frameCount; ++i) {
    sum[2 * i] += (samples[2 * i] * gainLeft) >> 16;
    sum[2 * i + 1] += (samples[2 * i + 1] * gainRight) >> 16;
  }
}

void AddFrames(const int16_t* samples, int32_t gainLeft, int32_t gainRight, int32_t* sum,
               int frameCount) {
  int done = 0;
#if defined(__SSE2__)
  done = AddFramesSse2(samples, gainLeft, gainRight, sum, frameCount);
#endif
  AddFramesPlain(samples + 2 * done, gainLeft, gainRight, sum + 2 * done, frameCount - done);
}

void StoreSaturated(const int32_t* sum, int16_t* frames, int frameCount) {
  int i = 0;
#if defined(__SSE2__)
  for (; i + 8 <= 2 * frameCount; i += 8) {
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sum + i));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sum + i + 4));
    // The signed pack saturates to -32768..32767 exactly as the clamp below does, so 40000 becomes
    // 32767.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(frames + i), _mm_packs_epi32(low, high));
  }
#endif
  for (; i < 2 * frameCount; ++i) {
    frames[i] = static_cast<int16_t>(std::clamp(sum[i], -32768, 32767));
  }
}

}  // namespace zerant
