// The inner loop of the mixer: adding a run of stereo 16-bit frames, scaled
// by a gain per side, into 32-bit sums. The gain is in 1/65536 (65536 plays
// the samples unchanged) and the scaled sample is (sample × gain) >> 16,
// rounded down, in both versions below, so they give the same sums.
#pragma once

#include <cstdint>

namespace zerant {

// Vector version where the machine has one (SSE2 on x86-64), else the plain one.
void AddFrames(const int16_t* samples, int32_t gainLeft, int32_t gainRight, int32_t* sum,
               int frameCount);
// One sample at a time; the reference for the vector version.
void AddFramesPlain(const int16_t* samples, int32_t gainLeft, int32_t gainRight, int32_t* sum,
                    int frameCount);
// Sums to 16-bit frames, saturating at -32768 and 32767.
void StoreSaturated(const int32_t* sum, int16_t* frames, int frameCount);

}  // namespace zerant
