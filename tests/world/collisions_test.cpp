#include "world/collisions.h"

#include <gtest/gtest.h>

#include "tests/world/collision_scene.h"
#include "tests/world/world_alone_fixture.h"
#include "world/flight_model.h"

namespace zerant::world_test {
namespace {

class CollisionsTest : public WorldTest {
 protected:
  void Place(int i, int x, int y) { scene_.Place(i, x, y); }
  int ActiveExplosions() const { return scene_.ActiveExplosions(); }
  TSpaceObject& AddMissile(int slot, double x, double y) { return scene_.AddMissile(slot, x, y); }

  TCollisionScene scene_{world};
};

TEST(RectTest, HalfOpenRectangles) {
  const TRect r{0, 0, 10, 10};
  EXPECT_TRUE(PointInRect(0, 0, r));
  EXPECT_TRUE(PointInRect(9, 9, r));
  EXPECT_FALSE(PointInRect(10, 5, r));
  EXPECT_FALSE(PointInRect(5, 10, r));
  EXPECT_FALSE(PointInRect(-1, 5, r));
  EXPECT_TRUE(RectsTouch(r, TRect{9, 9, 20, 20}));
  EXPECT_FALSE(RectsTouch(r, TRect{10, 0, 20, 10}));  // a shared edge is no touch
  EXPECT_FALSE(RectsTouch(r, TRect{0, 10, 10, 20}));
  EXPECT_TRUE(RectsTouch(r, TRect{2, 2, 3, 3}));  // inside
}

TEST_F(CollisionsTest, ContactDamagesTheShipAndRespawnsTheMeteorite) {
  world.Ship.Damage = 85;
  Place(2, 410, 305);  // touches the ship
  TRandom r = Sequence();
  world.Colision();
  EXPECT_EQ(world.Ship.Damage, 105);
  // At 100 or more the ship explodes too (it is not respawned).
  EXPECT_EQ(ActiveExplosions(), 2);
  EXPECT_EQ(world.Explosions[1].X, 400);
  EXPECT_EQ(world.Explosions[1].Y, 300);
  EXPECT_EQ(world.Explosions[2].X, 410);
  EXPECT_EQ(world.Explosions[2].Y, 305);
  EXPECT_EQ(world.ExplosionIndex, 3);
  EXPECT_EQ(world.Ship.X, 400);
  EXPECT_EQ(world.Objects[2].X, 0);  // respawned at the left edge
  for (int k = 0; k < 5; ++k) r.Random(1);
  EXPECT_EQ(world.RandomSequence.RandSeed, r.RandSeed);
  EXPECT_EQ(world.CollisionA, 1);
  EXPECT_EQ(world.CollisionB, 2);
  ClampShip(world);
  EXPECT_EQ(world.Ship.Damage, 100);
}

TEST_F(CollisionsTest, ContactBelowOneHundredStartsOnlyTheMeteoritesExplosion) {
  world.Ship.Damage = 0;
  Place(3, 395, 290);
  world.Colision();
  EXPECT_EQ(world.Ship.Damage, 20);
  EXPECT_EQ(ActiveExplosions(), 1);
  EXPECT_EQ(world.Explosions[1].X, 395);
  EXPECT_EQ(world.CollisionA, 1);
  EXPECT_EQ(world.CollisionB, 3);
}

TEST_F(CollisionsTest, TwoMeteoritesTouchingAreBothDestroyed) {
  Place(3, 110, 105);
  world.Colision();
  EXPECT_EQ(world.Objects[2].X, 0);
  EXPECT_EQ(world.Objects[3].X, 0);
  EXPECT_EQ(ActiveExplosions(), 2);
  EXPECT_EQ(world.Explosions[1].X, 100);
  EXPECT_EQ(world.Explosions[2].X, 110);
  EXPECT_EQ(world.CollisionA, 2);
  EXPECT_EQ(world.CollisionB, 3);
  EXPECT_EQ(world.Ship.Damage, 0);
}

TEST_F(CollisionsTest, NothingTouchingLeavesThePairAtZero) {
  world.CollisionA = 2;
  world.CollisionB = 3;
  const uint32_t seed = world.RandomSequence.RandSeed;
  world.Colision();
  EXPECT_EQ(world.CollisionA, 0);
  EXPECT_EQ(world.CollisionB, 0);
  EXPECT_EQ(world.RandomSequence.RandSeed, seed);
}

TEST_F(CollisionsTest, AMissileDestroysTheMeteoriteItIsIn) {
  TSpaceObject& missile = AddMissile(7, 105.9, 95.2);  // point (105, 95)
  world.Colision();
  EXPECT_FALSE(missile.Active);
  EXPECT_EQ(world.Objects[2].X, 0);
  EXPECT_EQ(world.Objects[3].X, 200);
  EXPECT_EQ(world.Explosions[1].X, 100);
  EXPECT_EQ(ActiveExplosions(), 1);
}

TEST_F(CollisionsTest, MissilePointsTruncateTowardZeroAndEdgesAreOutside) {
  Place(2, 5, 5);                                 // rectangle -5..15
  TSpaceObject& inside = AddMissile(1, -0.9, 0);  // truncates to 0: inside
  world.Colision();
  EXPECT_FALSE(inside.Active);
  Place(2, 100, 100);
  TSpaceObject& edge = AddMissile(2, 110, 100);  // the right edge is outside
  world.Colision();
  EXPECT_TRUE(edge.Active);
}

TEST_F(CollisionsTest, AMissileInTwoMeteoritesRectanglesDestroysBoth) {
  Place(3, 110, 100);  // overlaps meteorite 2 in x 100..109
  TSpaceObject& missile = AddMissile(1, 105, 100);
  TRandom r = Sequence();
  world.Colision();
  EXPECT_FALSE(missile.Active);
  // The missile takes meteorite 2 in the pair with the ship; in the pair of
  // the two, their old rectangles still touch, so both go (2 once more).
  EXPECT_EQ(ActiveExplosions(), 3);
  EXPECT_EQ(world.Explosions[1].X, 100);
  EXPECT_EQ(world.Explosions[2].X, 0);  // 2 again, at its new place
  EXPECT_EQ(world.Explosions[3].X, 110);
  EXPECT_EQ(world.Objects[2].X, 0);
  EXPECT_EQ(world.Objects[3].X, 0);
  for (int k = 0; k < 15; ++k) r.Random(1);
  EXPECT_EQ(world.RandomSequence.RandSeed, r.RandSeed);
}

TEST_F(CollisionsTest, TheShipIsNeverHitByMissilesAndAloneNothingIsHit) {
  world.ObjectCount = 1;
  TSpaceObject& missile = AddMissile(1, 400, 300);
  world.Colision();
  EXPECT_TRUE(missile.Active);
  EXPECT_EQ(ActiveExplosions(), 0);

  world.ObjectCount = 3;
  world.Colision();
  EXPECT_TRUE(missile.Active);  // inside the ship's rectangle only
}

TEST_F(CollisionsTest, PickupsStillCollectedWithTheShipAlone) {
  world.ObjectCount = 1;
  world.PickupCount = 1;
  world.Pickups[1].Picture = "Kc.bmp";
  world.Pickups[1].Bounds = TRect{395, 295, 405, 305};
  world.Score = 10;
  TRandom r = Sequence();
  world.Colision();
  EXPECT_EQ(world.Score, 15);
  EXPECT_EQ(world.Pickups[1].X, r.Random(800));
  EXPECT_EQ(world.Pickups[1].Y, r.Random(500));
  EXPECT_EQ(world.Pickups[1].Picture, "Kc.bmp");
}

TEST_F(CollisionsTest, PickupsByExactName) {
  struct Case {
    const char* picture;
    double energy;
    int damage, score;
  } cases[] = {
      {"Energy.bmp", 90 + 50, 25, 0}, {"Demage.bmp", 90, 25 - 40, 0}, {"Kc.bmp", 90, 25, 5},
      {"energy.bmp", 90, 25, 0},      {"Kc.BMP", 90, 25, 0},          {"Demage.bmp ", 90, 25, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    world.ObjectCount = 1;
    world.PickupCount = 1;
    world.Ship.Energy = 90;
    world.Ship.Damage = 25;
    world.Score = 0;
    world.Pickups[1].Picture = c.picture;
    world.Pickups[1].Bounds = TRect{399, 299, 401, 301};
    const uint32_t seed = world.RandomSequence.RandSeed;
    world.Colision();
    EXPECT_EQ(world.Ship.Energy, c.energy);
    EXPECT_EQ(world.Ship.Damage, c.damage);
    EXPECT_EQ(world.Score, c.score);
    EXPECT_NE(world.RandomSequence.RandSeed, seed);  // relocated all the same
  }
  // Repair below 0 and energy above 100 are clamped at the end of the tick.
  world.Ship.Damage = -15;
  world.Ship.Energy = 140;
  ClampShip(world);
  EXPECT_EQ(world.Ship.Damage, 0);
  EXPECT_EQ(world.Ship.Energy, 100);
}

TEST_F(CollisionsTest, ExplosionRingReusesSlotsFromOne) {
  world.ExplosionIndex = 10;
  Place(3, 110, 105);
  world.Colision();
  EXPECT_EQ(world.Explosions[10].X, 100);
  EXPECT_EQ(world.Explosions[1].X, 110);
  EXPECT_EQ(world.ExplosionIndex, 2);

  // A full field where everything touches everything: more than ten flashes.
  world.ObjectCount = 10;
  world.ExplosionIndex = 1;
  for (int i = 1; i <= 10; ++i) Place(i, 300 + i, 300);
  world.Ship.Damage = 0;
  world.Colision();
  // The ship touches nine meteorites (damage 20 each, exploding from the
  // fifth touch on: 9 + 5 flashes), and the 36 pairs of meteorites still
  // touch at their old rectangles (72 flashes): 86 in all, the last in slot 6.
  EXPECT_EQ(world.Ship.Damage, 180);
  EXPECT_EQ(world.ExplosionIndex, 7);
  EXPECT_EQ(ActiveExplosions(), 10);
}

TEST_F(CollisionsTest, SmokeTrailAboveSixtyDamage) {
  world.Ship.X = 400.7;
  world.Ship.Y = 300.2;
  world.Ship.Damage = 60;
  world.SmokePuffs[4].Active = true;
  world.UpdateSmokeTrail();
  for (int i = 1; i <= 15; ++i) EXPECT_FALSE(world.SmokePuffs[i].Active);

  world.Ship.Damage = 61;
  TRandom r = Sequence();
  world.UpdateSmokeTrail();
  EXPECT_TRUE(world.SmokePuffs[1].Active);
  EXPECT_EQ(world.SmokePuffs[1].X, 400 - r.Random(15));
  EXPECT_EQ(world.SmokePuffs[1].Y, 300 - r.Random(15));
  EXPECT_EQ(world.SmokeIndex, 2);

  // Slots 1..14 in turn; slot 15 is never used.
  for (int k = 0; k < 20; ++k) world.UpdateSmokeTrail();
  EXPECT_FALSE(world.SmokePuffs[15].Active);
  EXPECT_EQ(world.SmokeIndex, 8);  // 21 puffs: 14, then 7 more from slot 1

  world.Ship.Damage = 30;  // a repair from 70: the trail is gone at once
  world.UpdateSmokeTrail();
  for (int i = 1; i <= 15; ++i) EXPECT_FALSE(world.SmokePuffs[i].Active);
}

}  // namespace
}  // namespace zerant::world_test
