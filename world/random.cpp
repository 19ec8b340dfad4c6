#include "world/random.h"

namespace zerant {

int TRandom::Random(int n) {
  RandSeed = RandSeed * 134775813u + 1u;  // unsigned arithmetic wraps modulo 2^32
  // The high half of the 64-bit product of the new seed and n.
  return static_cast<int>((static_cast<int64_t>(RandSeed) * n) >> 32);
}

}  // namespace zerant
