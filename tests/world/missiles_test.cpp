#include "world/missiles.h"

#include <gtest/gtest.h>

#include "support/game_test.h"
#include "world/flight_model.h"

namespace zerant::game_test {
namespace {

class MissilesTest : public GameTest {
 protected:
  MissilesTest() {
    game.ObjectCount = 1;
    game.MissileIndex = 1;
    game.Ship.X = 400;
    game.Ship.Y = 300;
    game.Ship.Energy = 100;
  }
  // The keyboard as the flight tick samples it, then the firing rule.
  void Tick(bool space) {
    platform.SetKey(VK_SPACE, space);
    game.Input.Keyboard.Update();
    FiringRule(game, game.Input.Keyboard.KeyDown(VK_SPACE));
  }
  int Flying() const {
    int n = 0;
    for (int m = 1; m <= 50; ++m) n += game.Missiles[m].Active ? 1 : 0;
    return n;
  }
};

TEST_F(MissilesTest, HoldingSpaceFiresOnce) {
  Tick(false);
  EXPECT_EQ(game.FireCounter, 9);
  for (int tick = 0; tick < 100; ++tick) {
    game.Ship.Energy = 100;
    Tick(true);
  }
  EXPECT_EQ(Flying(), 1);
  EXPECT_EQ(game.FireCounter, 109);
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
  game.Ship.Energy = 1.5;
  Tick(true);
  EXPECT_EQ(Flying(), 0);
  EXPECT_EQ(game.FireCounter, 9);  // too little energy leaves the counter alone
  EXPECT_EQ(game.Ship.Energy, 1.5);

  game.Ship.Energy = 1.7;  // the press still held fires as soon as there is enough
  Tick(true);
  EXPECT_EQ(Flying(), 1);
  EXPECT_NEAR(game.Ship.Energy, -0.8, 1e-12);
  ClampShip(game);
  EXPECT_EQ(game.Ship.Energy, 0);
}

TEST_F(MissilesTest, TheMissileStartsAheadOfTheShip) {
  game.Ship.Rotation = 0;
  game.Fire();
  const TSpaceObject& m = game.Missiles[1];
  EXPECT_TRUE(m.Active);
  EXPECT_EQ(m.X, 422);
  EXPECT_EQ(m.Y, 300);
  EXPECT_EQ(m.VX, 22);
  EXPECT_EQ(m.VY, 0);
  EXPECT_EQ(m.Picture, "Missile.bmp");
  EXPECT_EQ(game.MissileIndex, 2);
}

TEST_F(MissilesTest, TheMissileAddsTheShipsVelocityAndTakesItsDrawingAngle) {
  game.Ship.Angle = 90;  // down the screen
  game.Ship.Rotation = 63;
  game.Ship.VX = 1.5;
  game.Ship.VY = -2;
  game.Ship.DirCos = 0.5;  // the thrust vector is not used
  game.Fire();
  const TSpaceObject& m = game.Missiles[1];
  EXPECT_NEAR(m.X, 400, 1e-12);
  EXPECT_NEAR(m.Y, 322, 1e-12);
  EXPECT_NEAR(m.VX, 1.5, 1e-12);
  EXPECT_NEAR(m.VY, 20, 1e-12);
  EXPECT_EQ(m.Angle, 63);
}

TEST_F(MissilesTest, FiftySlotsAsARing) {
  game.MissileIndex = 50;
  game.Fire();
  EXPECT_EQ(game.MissileIndex, 1);
  game.Missiles[1].X = -5;
  game.Missiles[1].Active = true;
  game.Fire();  // overwrites slot 1 even though it still flies
  EXPECT_EQ(game.Missiles[1].X, 422);
  EXPECT_EQ(game.MissileIndex, 2);
}

}  // namespace
}  // namespace zerant::game_test
