// The game's one pseudo-random sequence: a 32-bit linear congruential
// generator that starts at seed 0 and is never reseeded, so a mission laid
// out after the same draws is the same mission.
#pragma once

#include <cstdint>

namespace zerant {

class TRandom {
 public:
  uint32_t RandSeed = 0;

  // An integer in 0..n-1 (0 when n is 0); every call advances the seed once.
  int Random(int n);
};

}  // namespace zerant
