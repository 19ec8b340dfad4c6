#include "world/missiles.h"

#include <cmath>

#include "world/flight_model.h"
#include "world/heading_table.h"
#include "world/world.h"

namespace zerant {

namespace {

constexpr double kMissileSpeed = 22;            // launch speed and launch offset
constexpr long double kFireEnergyFloor = 1.6L;  // compared in extended precision
constexpr double kFireCost = 2.5;
constexpr int kFireCounterArmed = 9;  // while the key is up
constexpr int kFireCounterFires = 10;
constexpr int kMissileAlpha = 155;

}  // namespace

void FiringRule(TWorld& world, bool space) {
  TSpaceObject& ship = world.Ship;
  if (space && static_cast<long double>(ship.Energy) > kFireEnergyFloor) {
    // Only the tick the counter reaches 10 fires; holding the key runs it on.
    world.FireCounter = WrapAdd(world.FireCounter, 1);
    if (world.FireCounter == kFireCounterFires) {
      world.Services->PlaySound("gun1.wav");
      ship.Energy -= kFireCost;
      world.Fire();
    }
  } else if (!space) {
    world.FireCounter = kFireCounterArmed;
  }
  // Space held with too little energy leaves the counter as it is: the shot
  // goes off as soon as the energy rises, if the key is still down.
}

void TWorld::Fire() {
  // From the heading itself: DirCos and DirSin may hold the thrust vector now.
  const long double c = HeadingCos(Ship.Angle) * kMissileSpeed;
  const long double s = HeadingSin(Ship.Angle) * kMissileSpeed;
  if (MissileIndex < 1 || MissileIndex > kMissileCapacity) MissileIndex = 1;  // before any start
  // The oldest slot is overwritten, flying or not.
  TSpaceObject& missile = Missiles[MissileIndex];
  missile.VX = static_cast<double>(c + Ship.VX);
  missile.VY = static_cast<double>(s + Ship.VY);
  missile.X = static_cast<double>(Ship.X + c);
  missile.Y = static_cast<double>(Ship.Y + s);
  missile.Angle = Ship.Rotation;
  missile.Active = true;
  missile.Picture = "Missile.bmp";
  MissileIndex += 1;
  if (MissileIndex > kMissileCapacity) MissileIndex = 1;
}

void TWorld::MissilesUpdate() {
  // Part of the drawing: missiles keep flying after the mission has ended.
  for (int m = 1; m <= kMissileCapacity; ++m) {
    TSpaceObject& missile = Missiles[m];
    if (!missile.Active) continue;
    missile.X = SaturatedSum(missile.X, missile.VX);
    missile.Y = SaturatedSum(missile.Y, missile.VY);
    const int x = Trunc(missile.X);
    const int y = Trunc(missile.Y);
    services().DrawMissile(services().GamePicture(PictureRefs.Missiles[m], missile.Picture), x, y,
                           missile.Angle, kMissileAlpha);
    // Tested after drawing, so a leaving missile shows once more; the
    // truncation keeps X = -0.5 on screen.
    if (x < 0 || x > services().PlayfieldWidth() || y < 0 || y > services().PlayfieldHeight()) {
      missile.Active = false;
    }
  }
}

}  // namespace zerant
