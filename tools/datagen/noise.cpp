/*
 * Deterministic randomness in two forms. TRandom steps a 64-bit state and mixes each step into a
 * draw, from which Uniform, Range and Below derive their floats and integers. TNoise hashes
 * integer lattice points with its seed into values in 0..1 and blends the surrounding corners with
 * smoothstep weights. Fractal and Fractal3 sum octaves of Value and Value3, so equal seeds and
 * coordinates give equal results.
 */
#include "tools/datagen/noise.h"

#include <cmath>

namespace zerant::datagen {

uint64_t TRandom::Next() {
  // splitmix64: small, fast and good enough for star fields and grain.
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

float TRandom::Uniform() {
  // Keeps the top 24 bits, which a float holds exactly, and divides by 2^24, so the largest result
  // is 1 - 2^-24 and 1 itself never appears.
  return static_cast<float>(Next() >> 40) / static_cast<float>(1 << 24);
}

float TRandom::Range(float lo, float hi) {
  return lo + (hi - lo) * Uniform();
}

int TRandom::Below(int n) {
  // An n of zero or less gives 0 without drawing; otherwise the result is the remainder of one
  // draw.
  return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint64_t>(n));
}

float TNoise::Lattice(int x, int y, int z) const {
  uint32_t h = seed_ * 0x27D4EB2Du;
  h ^= static_cast<uint32_t>(x) * 0x85EBCA6Bu;
  h = (h << 13) | (h >> 19);
  h ^= static_cast<uint32_t>(y) * 0xC2B2AE35u;
  h = (h << 11) | (h >> 21);
  h ^= static_cast<uint32_t>(z) * 0x165667B1u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  // The low 24 bits are divided by their own maximum, so both 0 and 1 can come out.
  return (h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

namespace {

float Smooth(float t) {
  return t * t * (3 - 2 * t);
}

int Wrap(int v, int period) {
  if (period <= 0) return v;
  v %= period;
  // C++ % keeps the sign of v, so -1 with period 8 gives -1, which is lifted to 7.
  return v < 0 ? v + period : v;
}

}  // namespace

float TNoise::Value(float x, float y, int period) const {
  const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
  const float fx = Smooth(x - xi), fy = Smooth(y - yi);
  // Only x is wrapped; y and the z plane 0 are used as they are.
  const int x0 = Wrap(xi, period), x1 = Wrap(xi + 1, period);
  const float a = Lattice(x0, yi, 0), b = Lattice(x1, yi, 0);
  const float c = Lattice(x0, yi + 1, 0), d = Lattice(x1, yi + 1, 0);
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

float TNoise::Fractal(float x, float y, int octaves, int period) const {
  float sum = 0, weight = 0, amp = 1, freq = 1;
  for (int i = 0; i < octaves; ++i) {
    // The period grows with the frequency, so with period 8 the second octave samples x*2 against
    // period 16 and still repeats every 8 units of the original x.
    sum += Value(x * freq, y * freq, period > 0 ? period * static_cast<int>(freq) : 0) * amp;
    weight += amp;
    amp *= 0.5f;
    freq *= 2;
  }
  return sum / weight;
}

float TNoise::Value3(float x, float y, float z) const {
  const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y)),
            zi = static_cast<int>(std::floor(z));
  const float fx = Smooth(x - xi), fy = Smooth(y - yi), fz = Smooth(z - zi);
  auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
  auto plane = [&](int zz) {
    return lerp(lerp(Lattice(xi, yi, zz), Lattice(xi + 1, yi, zz), fx),
                lerp(Lattice(xi, yi + 1, zz), Lattice(xi + 1, yi + 1, zz), fx), fy);
  };
  return lerp(plane(zi), plane(zi + 1), fz);
}

float TNoise::Fractal3(float x, float y, float z, int octaves) const {
  float sum = 0, weight = 0, amp = 1, freq = 1;
  for (int i = 0; i < octaves; ++i) {
    sum += Value3(x * freq, y * freq, z * freq) * amp;
    weight += amp;
    amp *= 0.5f;
    freq *= 2;
  }
  return sum / weight;
}

}  // namespace zerant::datagen
