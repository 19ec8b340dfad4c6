/*
 * Builds the 256-entry cosine table once, on first use.
 */
#include "media/images/sine_table.h"

#include <array>
#include <cmath>
#include <numbers>

namespace zerant {

double Cos256(int k) {
  static const std::array<double, 256> table = [] {
    std::array<double, 256> t{};
    for (int i = 0; i < 256; ++i) t[i] = std::cos(2.0 * std::numbers::pi * i / 256.0);
    return t;
  }();
  // Masking wraps any k, negative ones included: -1 reads entry 255.
  return table[static_cast<unsigned>(k) & 255u];
}

}  // namespace zerant
