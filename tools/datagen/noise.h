// Seeded randomness for the generator: every picture and sound draws from its
// own sequence, so the data set comes out byte for byte the same on every
// build, whatever order the pictures are made in.
#pragma once

#include <cstdint>

namespace zerant::datagen {

class TRandom {
 public:
  explicit TRandom(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
  uint64_t Next();
  float Uniform();                  // 0 <= x < 1
  float Range(float lo, float hi);  // lo <= x < hi
  int Below(int n);                 // 0 <= x < n

 private:
  uint64_t state_;
};

// Smooth value noise in 0..1, repeating every `period` cells along x when
// period > 0 (flames and rings wrap around without a seam).
class TNoise {
 public:
  explicit TNoise(uint32_t seed) : seed_(seed) {}
  float Value(float x, float y, int period = 0) const;
  // Sum of octaves, each twice as fine and half as strong; 0..1.
  float Fractal(float x, float y, int octaves, int period = 0) const;
  float Value3(float x, float y, float z) const;  // three-dimensional value noise
  float Fractal3(float x, float y, float z, int octaves) const;

 private:
  float Lattice(int x, int y, int z) const;
  uint32_t seed_;
};

}  // namespace zerant::datagen
