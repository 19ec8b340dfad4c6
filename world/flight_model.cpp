#include "world/flight_model.h"

#include <cmath>

#include "world/heading_table.h"
#include "world/world.h"

namespace zerant {

namespace {

constexpr double kEnergyCeiling = 100.0;
constexpr double kRegenerationStep = 0.8;
constexpr int kRegenerationPeriod = 5;  // regenerate when the counter is above this
constexpr double kThrustEnergyFloor = 0.5;
constexpr double kDrag = 1.01;
constexpr double kVelocitySnap = 0.001;
constexpr int kMeteoriteSpin = 4;
constexpr int kFullTurn = 360;

double Dragged(double velocity) {
  velocity = velocity / kDrag;
  return std::fabs(velocity) < kVelocitySnap ? 0.0 : velocity;
}

// Past an edge the object reappears at the opposite one at once; exactly on
// the edge it stays.
double Wrapped(double position, int extent) {
  if (position < 0) return extent;
  if (position > extent) return 0;
  return position;
}

}  // namespace

void RegenerateEnergy(TWorldState& world) {
  TSpaceObject& ship = world.Ship;
  world.EnergyTick = WrapAdd(world.EnergyTick, 1);
  // The counter runs on while the energy is full, so the first tick below
  // 100 after a full spell regenerates at once.
  if (ship.Energy < kEnergyCeiling && world.EnergyTick > kRegenerationPeriod) {
    ship.Energy += kRegenerationStep;
    world.EnergyTick = 0;
  }
}

void TurnShip(TWorldState& world, bool right, bool left) {
  TSpaceObject& ship = world.Ship;
  if (right) ship.Angle = WrapAdd(ship.Angle, ship.Handling);
  if (left) ship.Angle = WrapSub(ship.Angle, ship.Handling);
}

void NormaliseAngles(TWorldState& world) {
  // Every slot, used or not. Kept: past a full turn the heading restarts at
  // 0 (358 + 4 gives 0, not 2), and below 0 it becomes 360, not 359.
  for (int i = 1; i <= kObjectCapacity; ++i) {
    TSpaceObject& object = world.Objects[i];
    if (object.Angle >= kFullTurn) object.Angle = 0;
    if (object.Angle <= -1) object.Angle = kFullTurn;
    object.Rotation = RotationOf(object.Angle);
  }
}

void ThrustShip(TWorldState& world, bool up) {
  TSpaceObject& ship = world.Ship;
  if (!up || !(ship.Energy > kThrustEnergyFloor)) return;
  ship.DirCos = ship.DirCos * ship.Acceleration;
  ship.DirSin = ship.DirSin * ship.Acceleration;
  ship.VX = SaturatedSum(ship.VX, ship.DirCos);
  ship.VY = SaturatedSum(ship.VY, ship.DirSin);
  ship.Thrusting = true;
  ship.Energy -= ship.EnergyUse;  // may go below 0 until the clamp at the end of the tick
}

void SpinMeteorites(TWorldState& world) {
  // After the normalisation, so a meteorite is drawn with last tick's heading.
  for (int i = 2; i <= world.ObjectsInUse(); ++i) {
    world.Objects[i].Angle = WrapAdd(world.Objects[i].Angle, kMeteoriteSpin);
  }
}

void MoveObjects(TWorldState& world) {
  for (int i = 1; i <= world.ObjectsInUse(); ++i) {
    TSpaceObject& object = world.Objects[i];
    object.X = SaturatedSum(object.X, object.VX);
    object.Y = SaturatedSum(object.Y, object.VY);
  }
}

void ApplyDrag(TWorldState& world) {
  // The ship only: meteorites keep their speed for ever.
  world.Ship.VX = Dragged(world.Ship.VX);
  world.Ship.VY = Dragged(world.Ship.VY);
}

void WrapObjects(TWorldState& world, int width, int height) {
  for (int i = 1; i <= world.ObjectsInUse(); ++i) {
    TSpaceObject& object = world.Objects[i];
    object.X = Wrapped(object.X, width);
    object.Y = Wrapped(object.Y, height);
  }
}

void ClampShip(TWorldState& world) {
  TSpaceObject& ship = world.Ship;
  if (ship.Energy > kEnergyCeiling) ship.Energy = kEnergyCeiling;
  if (ship.Energy < 0) ship.Energy = 0;
  if (ship.Damage < 0) ship.Damage = 0;
  if (ship.Damage > 100) ship.Damage = 100;
}

void TWorld::CalcSinCos() {
  // Computed afresh from the whole-degree heading every tick, in extended
  // precision; 0 points right, 90 down the screen.
  Ship.DirCos = static_cast<double>(HeadingCos(Ship.Angle));
  Ship.DirSin = static_cast<double>(HeadingSin(Ship.Angle));
}

}  // namespace zerant
