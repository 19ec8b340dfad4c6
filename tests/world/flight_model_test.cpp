/*
 * Calls the ship's flight functions one at a time on a bare world state and checks their numbers:
 * thrust, drag, movement, energy regeneration, turning, angle normalisation, meteorite spin, edge
 * wrapping and clamps. Each test sets only the fields it needs and calls the functions in the
 * order a tick would run them, so every expected value can be traced by hand.
 */
#include "world/flight_model.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zerant {
namespace {

class FlightModelTest : public ::testing::Test {
 protected:
  // Energy 100 with a use of 0.5 lets thrust fire. Each thrusting tick adds Acceleration 0.09 to
  // the velocity, and one turn moves Handling 4 degrees.
  FlightModelTest() {
    world.ObjectCount = 1;
    ship.Energy = 100;
    ship.Acceleration = 0.09;
    ship.EnergyUse = 0.5;
    ship.Handling = 4;
  }
  // Thrust along heading 0 (what the heading vector is at angle 0).
  void ThrustRight() {
    ship.DirCos = 1;
    ship.DirSin = 0;
    ThrustShip(world, true);
  }

  TWorldState world;
  TSpaceObject& ship = world.Ship;
};

TEST_F(FlightModelTest, HeldThrustTendsToOneHundredTimesTheAcceleration) {
  // Drag divides the velocity by 1.01, so the speed settles where v = (v + 0.09) / 1.01, which
  // gives v = 0.09 / 0.01 = 9. The energy is refilled each tick so thrust never stops.
  for (int tick = 0; tick < 3000; ++tick) {
    ship.Energy = 100;
    ThrustRight();
    MoveObjects(world);
    ApplyDrag(world);
    ASSERT_LT(ship.VX, 9.0);
  }
  EXPECT_NEAR(ship.VX, 9.0, 1e-9);
  EXPECT_EQ(ship.VY, 0.0);
}

TEST_F(FlightModelTest, ReleasedTheSpeedDecaysAndSnapsToZero) {
  ship.VX = 0.00100;
  ship.VY = -0.002;
  // Only VX snaps: -0.002 / 1.01 is about -0.00198 and is kept as it is.
  ApplyDrag(world);
  EXPECT_EQ(ship.VX, 0.0);  // 0.00099 snaps in the same tick
  EXPECT_DOUBLE_EQ(ship.VY, -0.002 / 1.01);
}

TEST_F(FlightModelTest, ThrustNeedsMoreThanHalfAUnitOfEnergy) {
  struct Case {
    double energy, use;
    bool thrusts;
    double energyAfterClamp;
  } cases[] = {{0.5, 0.5, false, 0.5}, {0.6, 0.5, true, 0.1}, {0.7, 1.0, true, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.energy);
    ship.Energy = c.energy;
    ship.EnergyUse = c.use;
    ship.VX = 0;
    ship.Thrusting = false;
    ThrustRight();
    ClampShip(world);
    EXPECT_EQ(ship.Thrusting, c.thrusts);
    EXPECT_NEAR(ship.Energy, c.energyAfterClamp, 1e-12);
    EXPECT_DOUBLE_EQ(ship.VX, c.thrusts ? 0.09 : 0.0);
  }
  // 0.6 leaves 0.1: the next tick cannot thrust.
  ship.Energy = 0.6;
  ship.EnergyUse = 0.5;
  ThrustRight();
  ship.Thrusting = false;
  ThrustRight();
  EXPECT_FALSE(ship.Thrusting);
}

TEST_F(FlightModelTest, RegenerationEverySixthTickAndAtOnceAfterAFullSpell) {
  ship.Energy = 50;
  // EnergyTick counts calls, and the sixth call adds 0.8 and resets it. At full energy it keeps
  // counting past six, so the first call below full regenerates at once.
  for (int tick = 1; tick <= 5; ++tick) RegenerateEnergy(world);
  EXPECT_EQ(ship.Energy, 50);
  RegenerateEnergy(world);
  EXPECT_DOUBLE_EQ(ship.Energy, 50.8);
  EXPECT_EQ(world.EnergyTick, 0);

  ship.Energy = 100;
  for (int tick = 1; tick <= 20; ++tick) RegenerateEnergy(world);
  EXPECT_EQ(world.EnergyTick, 20);
  ship.Energy = 99;
  RegenerateEnergy(world);
  EXPECT_DOUBLE_EQ(ship.Energy, 99.8);
  EXPECT_EQ(world.EnergyTick, 0);
}

TEST_F(FlightModelTest, TurningAndNormalisation) {
  TurnShip(world, true, true);  // both held cancel out
  EXPECT_EQ(ship.Angle, 0);

  // The second flag subtracts Handling, giving -4 before NormaliseAngles.
  TurnShip(world, false, true);
  NormaliseAngles(world);
  EXPECT_EQ(ship.Angle, 360);  // not 356 and not 359
  EXPECT_EQ(ship.Rotation, 255);
  TurnShip(world, false, true);
  NormaliseAngles(world);
  EXPECT_EQ(ship.Angle, 356);

  ship.Angle = 357;
  ship.Handling = 7;
  TurnShip(world, true, false);
  EXPECT_EQ(ship.Angle, 364);
  // Out-of-range angles are not reduced modulo 360: 364 becomes 0, and -4 became 360.
  NormaliseAngles(world);
  EXPECT_EQ(ship.Angle, 0);  // not 4
  EXPECT_EQ(ship.Rotation, 0);
}

TEST_F(FlightModelTest, RotationIsTheHeadingTimes255Over360RoundedDown) {
  // The rotation is angle * 255 divided by 360 in integer division: 24 * 255 = 6120 gives 17, and
  // 2 * 255 = 510 gives 1.
  for (auto [angle, rotation] :
       {std::pair{360, 255}, {24, 17}, {90, 63}, {180, 127}, {270, 191}, {1, 0}, {2, 1}}) {
    EXPECT_EQ(RotationOf(angle), rotation) << angle;
  }
}

TEST_F(FlightModelTest, EveryObjectSlotIsNormalisedUsedOrNot) {
  world.Objects[10].Angle = 362;
  world.Objects[5].Angle = -3;
  NormaliseAngles(world);
  EXPECT_EQ(world.Objects[10].Angle, 0);
  EXPECT_EQ(world.Objects[5].Angle, 360);
  EXPECT_EQ(world.Objects[5].Rotation, 255);
}

TEST_F(FlightModelTest, MeteoritesSpinAfterTheRotationIsTaken) {
  world.ObjectCount = 3;
  world.Objects[2].Angle = 358;
  world.Objects[3].Angle = 90;
  NormaliseAngles(world);
  // SpinMeteorites adds 4 to objects 2 up to ObjectCount and leaves the ship alone. Rotation keeps
  // the value NormaliseAngles took from 358.
  SpinMeteorites(world);
  EXPECT_EQ(world.Objects[2].Angle, 362);  // until the next tick's normalisation
  EXPECT_EQ(world.Objects[2].Rotation, RotationOf(358));
  EXPECT_EQ(world.Objects[3].Angle, 94);
  EXPECT_EQ(ship.Angle, 0);
  NormaliseAngles(world);
  EXPECT_EQ(world.Objects[2].Angle, 0);
}

TEST_F(FlightModelTest, WrapAtTheEdges) {
  world.ObjectCount = 3;
  TSpaceObject& a = world.Objects[2];
  TSpaceObject& b = world.Objects[3];
  // A value below 0 wraps to the far edge, a value past it wraps to 0, and a value exactly on an
  // edge stays. So -0.5 becomes 800 and 801 becomes 0, while 600, 0 and 800 are kept.
  ship.X = 0.5;
  ship.VX = -1.0;  // -0.5 after moving
  ship.Y = 590;
  ship.VY = 10;  // exactly H
  a.X = 795;
  a.VX = 6;  // past W
  a.Y = 1;
  a.VY = -1;  // exactly 0
  b.X = 800;
  b.Y = -0.25;
  MoveObjects(world);
  WrapObjects(world, 800, 600);
  EXPECT_EQ(ship.X, 800);
  EXPECT_EQ(ship.Y, 600);
  EXPECT_EQ(a.X, 0);
  EXPECT_EQ(a.Y, 0);
  EXPECT_EQ(b.X, 800);
  EXPECT_EQ(b.Y, 600);
}

TEST_F(FlightModelTest, ClampsHoldEnergyAndDamageInRange) {
  ship.Energy = 150;
  ship.Damage = -15;
  ClampShip(world);
  EXPECT_EQ(ship.Energy, 100);
  EXPECT_EQ(ship.Damage, 0);
  ship.Energy = -0.3;
  ship.Damage = 105;
  ClampShip(world);
  EXPECT_EQ(ship.Energy, 0);
  EXPECT_EQ(ship.Damage, 100);
}

}  // namespace
}  // namespace zerant
