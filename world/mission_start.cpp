// A mission begins: the ship and the mission as their files give them, then
// a fresh map from the generator as it stands, and the ship at rest.
#include <cstdint>

#include "world/world.h"

namespace zerant {

namespace {

int Limited(int64_t value, int low, int high) {
  return static_cast<int>(value < low ? low : (value > high ? high : value));
}

}  // namespace

void TWorld::ApplyShip(const TShipSetup& ship) {
  // Every figure is written, so nothing of the previous ship survives.
  Ship.Picture = ship.Picture;
  Ship.ThrustPicture = ship.ThrustPicture;
  Ship.Acceleration = ship.Acceleration;
  Ship.EnergyUse = ship.EnergyUse;
  Ship.CrashDamage = ship.CrashDamage;
  Ship.Handling = ship.Handling;
}

void TWorld::ApplyMission(const TMissionWorldSetup& mission) {
  Backdrop[1].Picture = mission.BackdropPicture;
  Backdrop[1].X = mission.BackdropX;
  Backdrop[1].Y = mission.BackdropY;
  TargetScore = mission.TargetScore;
  Ship.X = mission.ShipX;
  Ship.Y = mission.ShipY;
  Ship.Damage = mission.ShipDamage;
  Ship.Energy = mission.ShipEnergy;
  // A named ship stays in force for the missions shown after this one, until
  // the choice screen's Back forgets it.
  if (!mission.ShipFile.empty()) Ship.ShipFile = mission.ShipFile;
  Score = mission.Score;
  // At most 9 meteorites, 1000 stars and 50 pickups. The counts are also
  // raised to what the world can place: the ship alone, no stars, no
  // pickups (a single pickup is the energy pickup).
  ObjectCount = Limited(static_cast<int64_t>(mission.Meteorites) + 1, 1, kObjectCapacity);
  StarCount = Limited(mission.Stars, 0, kStarCapacity);
  PickupCount = Limited(mission.Pickups, 0, kPickupCapacity);
}

void TWorld::BeginMission(const TMissionSetup& setup) {
  ApplyShip(setup.Ship);
  ApplyMission(setup.Mission);
  RandomSequence = setup.Random;
  MapGen();
  Ship.Angle = 0;
  Ship.VX = 0;
  Ship.VY = 0;
  // The explosion ring itself is not cleared: a flash still playing when the
  // last mission ended finishes at its old place.
  MissileIndex = 1;
  ExplosionIndex = 1;
  SmokeIndex = 1;
  EnergyTick = 0;
}

}  // namespace zerant
