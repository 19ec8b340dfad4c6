// The drawing angle's 256-entry cosine table: 256 units are a full turn.
#pragma once

namespace zerant {

// cos(2 * pi * k / 256) for k taken modulo 256.
double Cos256(int k);
// sin256(k) = cos256((k + 192) mod 256).
inline double Sin256(int k) {
  return Cos256(k + 192);
}

}  // namespace zerant
