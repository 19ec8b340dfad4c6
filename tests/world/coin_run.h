// The coin run: a mission of coins and no meteorites, and a pilot that
// flies it with the flight keys, steering for the nearest coin. The world's
// flight tests fly it; so do the recordings' tests.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tests/world/world_alone_fixture.h"
#include "world/mission_setup.h"
#include "world/world.h"

namespace zerant::world_test {

inline constexpr int kTarget = 40;  // eight coins
inline constexpr int kCoinValue = 5;
inline constexpr int kTickLimit = 20000;

// Fifteen pickups (thirteen coins, a repair and an energy pickup) among
// stars, no meteorites, and the default ship in the middle.
inline TMissionSetup CoinRun() {
  TMissionSetup setup;
  setup.Ship = TShipSetup{.Picture = "SokolUSS.bmp",
                          .ThrustPicture = "SokolUSS_burn.bmp",
                          .Acceleration = 0.09,
                          .EnergyUse = 0.5,
                          .CrashDamage = 20,
                          .Handling = 4};
  setup.Mission.BackdropPicture = "moonth.bmp";
  setup.Mission.Meteorites = 0;
  setup.Mission.Stars = 200;
  setup.Mission.Pickups = 15;
  setup.Mission.TargetScore = kTarget;
  setup.Mission.ShipX = 400;
  setup.Mission.ShipY = 300;
  setup.Mission.ShipEnergy = 100;
  setup.Random.RandSeed = 20240611;
  return setup;
}

// The pictures the flight looks up, at the sizes of the shipped data set.
inline void AddFlightPictures(AloneServices& services) {
  services.AddPicture("SokolUSS.bmp", 48, 40);
  services.AddPicture("SokolUSS_burn.bmp", 48, 40);
  for (const char* name : {"Kc.bmp", "Demage.bmp", "Energy.bmp"}) services.AddPicture(name, 24, 24);
  services.AddPicture("Missile.bmp", 16, 6);
  services.AddPicture("Explosion.jpg", 64, 64);
}

// The keys the pilot holds this tick, read from the world as a player reads
// the screen: it wants to be moving toward the nearest coin at a speed that
// falls as the coin comes near, turns toward the change of velocity that
// takes and thrusts while it faces it.
inline TFlightKeys Pilot(const TWorld& world) {
  const TSpaceObject& ship = world.Ship;
  const TSpaceObject* coin = nullptr;
  double nearest = 0;
  for (int k = 1; k <= world.PickupsInUse(); ++k) {
    const TSpaceObject& pickup = world.Pickups[k];
    if (pickup.Picture != "Kc.bmp") continue;
    const double distance = std::hypot(pickup.X - ship.X, pickup.Y - ship.Y);
    if (!coin || distance < nearest) {
      coin = &pickup;
      nearest = distance;
    }
  }
  TFlightKeys keys;
  if (!coin || nearest < 1) return keys;
  const double speed = std::min(4.0, nearest / 25 + 0.5);
  const double wantedX = (coin->X - ship.X) / nearest * speed - ship.VX;
  const double wantedY = (coin->Y - ship.Y) / nearest * speed - ship.VY;
  if (std::hypot(wantedX, wantedY) < 0.05) return keys;
  // Headings run clockwise on the screen: 0 points right, 90 down.
  const double heading = std::atan2(wantedY, wantedX) * 180 / std::numbers::pi;
  const double turn = std::remainder(heading - ship.Angle, 360.0);
  keys.Right = turn > ship.Handling / 2.0;
  keys.Left = turn < -ship.Handling / 2.0;
  keys.Up = std::abs(turn) < 15;
  return keys;
}

}  // namespace zerant::world_test
