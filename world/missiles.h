// Firing: one missile per press of Space.
#pragma once

namespace zerant {

class TWorld;

// The firing rule of the flight tick, after movement and wrap; space: the
// key as sampled at the start of the tick.
void FiringRule(TWorld& world, bool space);

}  // namespace zerant
