// A mission as its files give it, and the generator as the mission starts:
// all the world needs to lay itself out. The campaign reads the files into
// it; the world takes it from there (TWorld::BeginMission), so a mission
// set up from the same value is the same mission, draw for draw.
#pragma once

#include <string>

#include "world/random.h"

namespace zerant {

// A ship file's pictures and flight figures.
struct TShipSetup {
  std::string Picture;
  std::string ThrustPicture;
  double Acceleration = 0;
  double EnergyUse = 0;
  int CrashDamage = 0;
  int Handling = 0;
};

// A mission file's world: the counts as written (the world bounds them),
// the backdrop, the target and the ship's start.
struct TMissionWorldSetup {
  std::string BackdropPicture;
  int BackdropX = 0;
  int BackdropY = 0;
  int Meteorites = 0;
  int Stars = 0;
  int Pickups = 0;
  int TargetScore = 0;
  int ShipX = 0;
  int ShipY = 0;
  int ShipDamage = 0;
  int ShipEnergy = 0;
  // The ship the mission prescribes; empty: the one chosen.
  std::string ShipFile;
  int Score = 0;
};

struct TMissionSetup {
  TMissionWorldSetup Mission;
  TShipSetup Ship;
  TRandom Random;
};

}  // namespace zerant
