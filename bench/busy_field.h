// The busy field both tick benchmarks fly through: fifty missiles spread over
// the screen, moving slowly so that they stay on it.
#pragma once

#include "world/world_state.h"

namespace zerant::bench {

inline void LaunchMissiles(TWorldState& world, int tick) {
  for (int m = 1; m <= kMissileCapacity; ++m) {
    TSpaceObject& missile = world.Missiles[m];
    missile.Active = true;
    missile.Picture = "Missile.bmp";
    missile.X = 50 + (m * 97 + tick) % 700;
    missile.Y = 40 + (m * 61) % 500;
    missile.VX = 0.5;
    missile.VY = 0;
    missile.Angle = m * 5;
  }
}

}  // namespace zerant::bench
