#include "world/collisions.h"

#include <gtest/gtest.h>

#include "content/sound_files.h"
#include "shell/load_sounds.h"
#include "support/game_fixture.h"
#include "support/game_test.h"
#include "world/flight_model.h"

namespace zerant::game_test {
namespace {

class CollisionsTest : public GameTest {
 protected:
  CollisionsTest() {
    game.ObjectCount = 3;
    game.PickupCount = 0;
    game.ExplosionIndex = 1;
    game.SmokeIndex = 1;
    game.Ship.CrashDamage = 20;
    Place(1, 400, 300);
    Place(2, 100, 100);
    Place(3, 200, 100);
  }
  // An object at (x, y) with a 20 x 20 rectangle around it.
  void Place(int i, int x, int y) {
    game.Objects[i].X = x;
    game.Objects[i].Y = y;
    game.Objects[i].Bounds = TRect{x - 10, y - 10, x + 10, y + 10};
  }
  int ActiveExplosions() const {
    int n = 0;
    for (int i = 1; i <= 10; ++i) n += game.Explosions[i].Active ? 1 : 0;
    return n;
  }
  TSpaceObject& AddMissile(int slot, double x, double y) {
    TSpaceObject& m = game.Missiles[slot];
    m.X = x;
    m.Y = y;
    m.Active = true;
    return m;
  }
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
  game.Ship.Damage = 85;
  Place(2, 410, 305);  // touches the ship
  TRandom r = Sequence();
  game.Colision();
  EXPECT_EQ(game.Ship.Damage, 105);
  // At 100 or more the ship explodes too (it is not respawned).
  EXPECT_EQ(ActiveExplosions(), 2);
  EXPECT_EQ(game.Explosions[1].X, 400);
  EXPECT_EQ(game.Explosions[1].Y, 300);
  EXPECT_EQ(game.Explosions[2].X, 410);
  EXPECT_EQ(game.Explosions[2].Y, 305);
  EXPECT_EQ(game.ExplosionIndex, 3);
  EXPECT_EQ(game.Ship.X, 400);
  EXPECT_EQ(game.Objects[2].X, 0);  // respawned at the left edge
  for (int k = 0; k < 5; ++k) r.Random(1);
  EXPECT_EQ(game.RandomSequence.RandSeed, r.RandSeed);
  EXPECT_EQ(game.CollisionA, 1);
  EXPECT_EQ(game.CollisionB, 2);
  ClampShip(game);
  EXPECT_EQ(game.Ship.Damage, 100);
}

TEST_F(CollisionsTest, ContactBelowOneHundredStartsOnlyTheMeteoritesExplosion) {
  game.Ship.Damage = 0;
  Place(3, 395, 290);
  game.Colision();
  EXPECT_EQ(game.Ship.Damage, 20);
  EXPECT_EQ(ActiveExplosions(), 1);
  EXPECT_EQ(game.Explosions[1].X, 395);
  EXPECT_EQ(game.CollisionA, 1);
  EXPECT_EQ(game.CollisionB, 3);
}

TEST_F(CollisionsTest, TwoMeteoritesTouchingAreBothDestroyed) {
  Place(3, 110, 105);
  game.Colision();
  EXPECT_EQ(game.Objects[2].X, 0);
  EXPECT_EQ(game.Objects[3].X, 0);
  EXPECT_EQ(ActiveExplosions(), 2);
  EXPECT_EQ(game.Explosions[1].X, 100);
  EXPECT_EQ(game.Explosions[2].X, 110);
  EXPECT_EQ(game.CollisionA, 2);
  EXPECT_EQ(game.CollisionB, 3);
  EXPECT_EQ(game.Ship.Damage, 0);
}

TEST_F(CollisionsTest, NothingTouchingLeavesThePairAtZero) {
  game.CollisionA = 2;
  game.CollisionB = 3;
  const uint32_t seed = game.RandomSequence.RandSeed;
  game.Colision();
  EXPECT_EQ(game.CollisionA, 0);
  EXPECT_EQ(game.CollisionB, 0);
  EXPECT_EQ(game.RandomSequence.RandSeed, seed);
}

TEST_F(CollisionsTest, AMissileDestroysTheMeteoriteItIsIn) {
  TSpaceObject& missile = AddMissile(7, 105.9, 95.2);  // point (105, 95)
  game.Colision();
  EXPECT_FALSE(missile.Active);
  EXPECT_EQ(game.Objects[2].X, 0);
  EXPECT_EQ(game.Objects[3].X, 200);
  EXPECT_EQ(game.Explosions[1].X, 100);
  EXPECT_EQ(ActiveExplosions(), 1);
}

TEST_F(CollisionsTest, MissilePointsTruncateTowardZeroAndEdgesAreOutside) {
  Place(2, 5, 5);                                 // rectangle -5..15
  TSpaceObject& inside = AddMissile(1, -0.9, 0);  // truncates to 0: inside
  game.Colision();
  EXPECT_FALSE(inside.Active);
  Place(2, 100, 100);
  TSpaceObject& edge = AddMissile(2, 110, 100);  // the right edge is outside
  game.Colision();
  EXPECT_TRUE(edge.Active);
}

TEST_F(CollisionsTest, AMissileInTwoMeteoritesRectanglesDestroysBoth) {
  Place(3, 110, 100);  // overlaps meteorite 2 in x 100..109
  TSpaceObject& missile = AddMissile(1, 105, 100);
  TRandom r = Sequence();
  game.Colision();
  EXPECT_FALSE(missile.Active);
  // The missile takes meteorite 2 in the pair with the ship; in the pair of
  // the two, their old rectangles still touch, so both go (2 once more).
  EXPECT_EQ(ActiveExplosions(), 3);
  EXPECT_EQ(game.Explosions[1].X, 100);
  EXPECT_EQ(game.Explosions[2].X, 0);  // 2 again, at its new place
  EXPECT_EQ(game.Explosions[3].X, 110);
  EXPECT_EQ(game.Objects[2].X, 0);
  EXPECT_EQ(game.Objects[3].X, 0);
  for (int k = 0; k < 15; ++k) r.Random(1);
  EXPECT_EQ(game.RandomSequence.RandSeed, r.RandSeed);
}

TEST_F(CollisionsTest, TheShipIsNeverHitByMissilesAndAloneNothingIsHit) {
  game.ObjectCount = 1;
  TSpaceObject& missile = AddMissile(1, 400, 300);
  game.Colision();
  EXPECT_TRUE(missile.Active);
  EXPECT_EQ(ActiveExplosions(), 0);

  game.ObjectCount = 3;
  game.Colision();
  EXPECT_TRUE(missile.Active);  // inside the ship's rectangle only
}

TEST_F(CollisionsTest, PickupsStillCollectedWithTheShipAlone) {
  game.ObjectCount = 1;
  game.PickupCount = 1;
  game.Pickups[1].Picture = "Kc.bmp";
  game.Pickups[1].Bounds = TRect{395, 295, 405, 305};
  game.Score = 10;
  TRandom r = Sequence();
  game.Colision();
  EXPECT_EQ(game.Score, 15);
  EXPECT_EQ(game.Pickups[1].X, r.Random(800));
  EXPECT_EQ(game.Pickups[1].Y, r.Random(500));
  EXPECT_EQ(game.Pickups[1].Picture, "Kc.bmp");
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
    game.ObjectCount = 1;
    game.PickupCount = 1;
    game.Ship.Energy = 90;
    game.Ship.Damage = 25;
    game.Score = 0;
    game.Pickups[1].Picture = c.picture;
    game.Pickups[1].Bounds = TRect{399, 299, 401, 301};
    const uint32_t seed = game.RandomSequence.RandSeed;
    game.Colision();
    EXPECT_EQ(game.Ship.Energy, c.energy);
    EXPECT_EQ(game.Ship.Damage, c.damage);
    EXPECT_EQ(game.Score, c.score);
    EXPECT_NE(game.RandomSequence.RandSeed, seed);  // relocated all the same
  }
  // Repair below 0 and energy above 100 are clamped at the end of the tick.
  game.Ship.Damage = -15;
  game.Ship.Energy = 140;
  ClampShip(game);
  EXPECT_EQ(game.Ship.Damage, 0);
  EXPECT_EQ(game.Ship.Energy, 100);
}

TEST_F(CollisionsTest, OneExplosionSoundHoweverManyAreDestroyed) {
  for (const char* name : {"Explo1.wav", "point.wav"})
    temp.Write(std::string("S/") + name, testing::GameFixture::SilentWave());
  game.Sound.Initialize();
  LoadSoundFiles(game.WaveList.Items, game.SoundCount, temp.Folder() + "S/", "*.wav");
  ConnectSoundLog(game);
  game.SoundOn = true;
  Place(3, 110, 105);       // the two meteorites touch
  AddMissile(1, 100, 100);  // and a missile hits one of them first
  game.PickupCount = 2;
  game.Pickups[1].Picture = "Kc.bmp";
  game.Pickups[1].Bounds = TRect{395, 295, 405, 305};
  game.Pickups[2] = game.Pickups[1];
  game.Colision();
  EXPECT_EQ(ActiveExplosions(), 3);
  using Log = std::vector<std::pair<int, std::string>>;
  EXPECT_EQ(game.SoundLog, (Log{{0, "Explo1.wav"}, {0, "point.wav"}, {0, "point.wav"}}));

  game.SoundLog.clear();
  game.SoundOn = false;  // nothing played, everything else the same
  game.Ship.Damage = 0;
  Place(2, 410, 300);
  game.Colision();
  EXPECT_EQ(game.Ship.Damage, 20);
  EXPECT_TRUE(game.SoundLog.empty());
}

TEST_F(CollisionsTest, ExplosionRingReusesSlotsFromOne) {
  game.ExplosionIndex = 10;
  Place(3, 110, 105);
  game.Colision();
  EXPECT_EQ(game.Explosions[10].X, 100);
  EXPECT_EQ(game.Explosions[1].X, 110);
  EXPECT_EQ(game.ExplosionIndex, 2);

  // A full field where everything touches everything: more than ten flashes.
  game.ObjectCount = 10;
  game.ExplosionIndex = 1;
  for (int i = 1; i <= 10; ++i) Place(i, 300 + i, 300);
  game.Ship.Damage = 0;
  game.Colision();
  // The ship touches nine meteorites (damage 20 each, exploding from the
  // fifth touch on: 9 + 5 flashes), and the 36 pairs of meteorites still
  // touch at their old rectangles (72 flashes): 86 in all, the last in slot 6.
  EXPECT_EQ(game.Ship.Damage, 180);
  EXPECT_EQ(game.ExplosionIndex, 7);
  EXPECT_EQ(ActiveExplosions(), 10);
}

TEST_F(CollisionsTest, SmokeTrailAboveSixtyDamage) {
  game.Ship.X = 400.7;
  game.Ship.Y = 300.2;
  game.Ship.Damage = 60;
  game.SmokePuffs[4].Active = true;
  game.UpdateSmokeTrail();
  for (int i = 1; i <= 15; ++i) EXPECT_FALSE(game.SmokePuffs[i].Active);

  game.Ship.Damage = 61;
  TRandom r = Sequence();
  game.UpdateSmokeTrail();
  EXPECT_TRUE(game.SmokePuffs[1].Active);
  EXPECT_EQ(game.SmokePuffs[1].X, 400 - r.Random(15));
  EXPECT_EQ(game.SmokePuffs[1].Y, 300 - r.Random(15));
  EXPECT_EQ(game.SmokeIndex, 2);

  // Slots 1..14 in turn; slot 15 is never used.
  for (int k = 0; k < 20; ++k) game.UpdateSmokeTrail();
  EXPECT_FALSE(game.SmokePuffs[15].Active);
  EXPECT_EQ(game.SmokeIndex, 8);  // 21 puffs: 14, then 7 more from slot 1

  game.Ship.Damage = 30;  // a repair from 70: the trail is gone at once
  game.UpdateSmokeTrail();
  for (int i = 1; i <= 15; ++i) EXPECT_FALSE(game.SmokePuffs[i].Active);
}

}  // namespace
}  // namespace zerant::game_test
