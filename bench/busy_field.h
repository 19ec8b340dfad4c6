// The busy field both tick benchmarks fly through: nine meteorites, fifty
// pickups, a thousand stars, and fifty missiles spread over the screen,
// moving slowly so that they stay on it.
#pragma once

#include "world/mission_setup.h"
#include "world/world_state.h"

namespace zerant::bench {

// The default ship in the middle of the screen, a target it never reaches,
// and the generator as it stands.
inline TMissionSetup BusyMission(const TRandom& random) {
  TMissionSetup setup;
  setup.Ship = TShipSetup{"SokolUSS.bmp", "SokolUSS_burn.bmp", 0.09, 0.5, 20, 4};
  setup.Mission.BackdropPicture = "moonth.bmp";
  setup.Mission.BackdropX = 100;
  setup.Mission.BackdropY = 100;
  setup.Mission.Meteorites = 9;
  setup.Mission.Stars = 1000;
  setup.Mission.Pickups = 50;
  setup.Mission.TargetScore = 1000000;
  setup.Mission.ShipX = 400;
  setup.Mission.ShipY = 300;
  setup.Mission.ShipEnergy = 100;
  setup.Random = random;
  return setup;
}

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
