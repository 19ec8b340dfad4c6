#include "world/missiles.h"

#include <gtest/gtest.h>

#include "tests/world/world_alone_fixture.h"
#include "world/flight_model.h"

namespace zerant::world_test {
namespace {

class MissilesTest : public WorldTest {
 protected:
  MissilesTest() {
    world.ObjectCount = 1;
    world.MissileIndex = 1;
    world.Ship.X = 400;
    world.Ship.Y = 300;
    world.Ship.Energy = 100;
  }
  // Space as the flight tick samples it, then the firing rule.
  void Tick(bool space) { FiringRule(world, space); }
  int Flying() const {
    int n = 0;
    for (int m = 1; m <= 50; ++m) n += world.Missiles[m].Active ? 1 : 0;
    return n;
  }
};

TEST_F(MissilesTest, HoldingSpaceFiresOnce) {
  Tick(false);
  EXPECT_EQ(world.FireCounter, 9);
  for (int tick = 0; tick < 100; ++tick) {
    world.Ship.Energy = 100;
    Tick(true);
  }
  EXPECT_EQ(Flying(), 1);
  EXPECT_EQ(world.FireCounter, 109);
  Tick(false);  // releasing re-arms
  Tick(true);
  EXPECT_EQ(Flying(), 2);
}

TEST_F(MissilesTest, TheCounterStartsAtZeroSoAFirstHeldPressWaitsTenTicks) {
  // Kept: nothing resets the counter at mission start.
  for (int tick = 1; tick <= 9; ++tick) Tick(true);
  EXPECT_EQ(Flying(), 0);
  Tick(true);
  EXPECT_EQ(Flying(), 1);
}

TEST_F(MissilesTest, EnergyNeededToFire) {
  Tick(false);
  world.Ship.Energy = 1.5;
  Tick(true);
  EXPECT_EQ(Flying(), 0);
  EXPECT_EQ(world.FireCounter, 9);  // too little energy leaves the counter alone
  EXPECT_EQ(world.Ship.Energy, 1.5);

  world.Ship.Energy = 1.7;  // the press still held fires as soon as there is enough
  Tick(true);
  EXPECT_EQ(Flying(), 1);
  EXPECT_NEAR(world.Ship.Energy, -0.8, 1e-12);
  ClampShip(world);
  EXPECT_EQ(world.Ship.Energy, 0);
}

TEST_F(MissilesTest, TheMissileStartsAheadOfTheShip) {
  world.Ship.Rotation = 0;
  world.Fire();
  const TSpaceObject& m = world.Missiles[1];
  EXPECT_TRUE(m.Active);
  EXPECT_EQ(m.X, 422);
  EXPECT_EQ(m.Y, 300);
  EXPECT_EQ(m.VX, 22);
  EXPECT_EQ(m.VY, 0);
  EXPECT_EQ(m.Picture, "Missile.bmp");
  EXPECT_EQ(world.MissileIndex, 2);
}

TEST_F(MissilesTest, TheMissileAddsTheShipsVelocityAndTakesItsDrawingAngle) {
  world.Ship.Angle = 90;  // down the screen
  world.Ship.Rotation = 63;
  world.Ship.VX = 1.5;
  world.Ship.VY = -2;
  world.Ship.DirCos = 0.5;  // the thrust vector is not used
  world.Fire();
  const TSpaceObject& m = world.Missiles[1];
  EXPECT_NEAR(m.X, 400, 1e-12);
  EXPECT_NEAR(m.Y, 322, 1e-12);
  EXPECT_NEAR(m.VX, 1.5, 1e-12);
  EXPECT_NEAR(m.VY, 20, 1e-12);
  EXPECT_EQ(m.Angle, 63);
}

TEST_F(MissilesTest, FiftySlotsAsARing) {
  world.MissileIndex = 50;
  world.Fire();
  EXPECT_EQ(world.MissileIndex, 1);
  world.Missiles[1].X = -5;
  world.Missiles[1].Active = true;
  world.Fire();  // overwrites slot 1 even though it still flies
  EXPECT_EQ(world.Missiles[1].X, 422);
  EXPECT_EQ(world.MissileIndex, 2);
}

}  // namespace
}  // namespace zerant::world_test
