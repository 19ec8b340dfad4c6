/*
 * Checks that MapGen lays out a world by a fixed order of draws from the world's random sequence:
 * meteorites in object slots 2 up to ObjectCount, then 1000 stars, then the pickups. The tests
 * replay the expected draws on a copy of the sequence and compare positions, pictures and the
 * final seed, so an added, dropped or reordered draw fails.
 */
#include <gtest/gtest.h>

#include <set>

#include "tests/world/world_alone_fixture.h"

namespace zerant::world_test {
namespace {

class MapGenTest : public WorldTest {
 protected:
  // What metGen gives from the reference sequence, in its order of draws.
  static TSpaceObject ExpectedMeteorite(TRandom& r) {
    // Each meteorite takes five draws and its X is fixed at 0. speed maps a draw of 6 to -3 and a
    // draw of 20 to 10.
    auto speed = [](int v) { return v > 15 ? v / 2 : -(v / 2); };
    TSpaceObject m;
    m.Picture = "MET" + std::to_string(r.Random(8)) + ".bmp";
    m.Angle = r.Random(360);
    m.X = 0;
    m.Y = r.Random(600);
    m.VX = speed(r.Random(30));
    m.VY = speed(r.Random(30));
    return m;
  }
  static void ExpectMeteorite(const TSpaceObject& actual, const TSpaceObject& expected) {
    EXPECT_EQ(actual.Picture, expected.Picture);
    EXPECT_EQ(actual.Angle, expected.Angle);
    EXPECT_EQ(actual.X, expected.X);
    EXPECT_EQ(actual.Y, expected.Y);
    EXPECT_EQ(actual.VX, expected.VX);
    EXPECT_EQ(actual.VY, expected.VY);
  }
};

TEST_F(MapGenTest, FirstMeteoriteFromSeedZero) {
  // Seeds 1, 134775814, 3698175007, 870078620, 1172187917 give the draws
  // 0 of 8, 11 of 360, 516 of 600, 6 and 8 of 30.
  world.ObjectCount = 2;
  // Slot 2 is the only meteorite and no pickups follow, so only the first five draws show. The
  // draws 6 and 8 do not exceed 15 and give -3 and -4.
  world.PickupCount = 0;
  world.MapGen();
  const TSpaceObject& m = world.Objects[2];
  EXPECT_EQ(m.Picture, "MET0.bmp");
  EXPECT_EQ(m.Angle, 11);
  EXPECT_EQ(m.X, 0);
  EXPECT_EQ(m.Y, 516);
  EXPECT_EQ(m.VX, -3);
  EXPECT_EQ(m.VY, -4);
}

TEST_F(MapGenTest, DrawOrderMeteoritesStarsCoins) {
  // Two draws come first, so MapGen must continue the sequence rather than restart it.
  world.RandomSequence.Random(1);  // start somewhere inside the sequence
  world.RandomSequence.Random(1);
  world.ObjectCount = 4;
  world.PickupCount = 5;
  world.StarCount = 10;
  TRandom r = Sequence();
  world.MapGen();

  for (int i = 2; i <= 4; ++i) {
    SCOPED_TRACE(i);
    ExpectMeteorite(world.Objects[i], ExpectedMeteorite(r));
  }
  for (int s = 1; s <= 1000; ++s) {
    const int x = r.Random(800);
    const int y = r.Random(600);
    ASSERT_EQ(world.Stars[s].X, x) << s;
    ASSERT_EQ(world.Stars[s].Y, y) << s;
  }
  for (int k = 1; k <= 5; ++k) {
    SCOPED_TRACE(k);
    // Every pickup draws its rotation, the last two included.
    const int rotation = r.Random(360);
    const int x = r.Random(800);
    const int y = r.Random(500);
    EXPECT_EQ(world.Pickups[k].X, x);
    EXPECT_EQ(world.Pickups[k].Y, y);
    // The last two keep their places but turn to 0.
    EXPECT_EQ(world.Pickups[k].Rotation, k >= 4 ? 0 : rotation);
  }
  // Coins fill all but the last two slots, which hold Demage.bmp and then Energy.bmp.
  EXPECT_EQ(world.Pickups[1].Picture, "Kc.bmp");
  EXPECT_EQ(world.Pickups[3].Picture, "Kc.bmp");
  EXPECT_EQ(world.Pickups[4].Picture, "Demage.bmp");
  EXPECT_EQ(world.Pickups[5].Picture, "Energy.bmp");
  // 3 meteorites x 5 + 1000 stars x 2 + 5 pickups x 3 draws, nothing else.
  EXPECT_EQ(world.RandomSequence.RandSeed, r.RandSeed);
  // Each draw advances the seed once whatever its range, so 2032 calls of Random(1) from a fresh
  // sequence must reach the same seed.
  TRandom counted;
  for (int k = 0; k < 2 + 15 + 2000 + 15; ++k) counted.Random(1);
  EXPECT_EQ(world.RandomSequence.RandSeed, counted.RandSeed);
}

TEST_F(MapGenTest, AllThousandStarsArePlacedWhateverStarCount) {
  world.ObjectCount = 1;
  world.PickupCount = 0;
  // With no meteorites and no pickups only the stars draw, which costs 2000 draws whatever
  // StarCount is.
  for (int stars : {0, 10, 1000}) {
    world.StarCount = stars;
    TRandom r = Sequence();
    for (int k = 0; k < 2000; ++k) r.Random(1);
    world.MapGen();
    EXPECT_EQ(world.RandomSequence.RandSeed, r.RandSeed) << stars;
  }
}

TEST_F(MapGenTest, SmallPickupCounts) {
  world.ObjectCount = 1;
  world.PickupCount = 2;  // no coins: a repair and an energy pickup
  world.MapGen();
  EXPECT_EQ(world.Pickups[1].Picture, "Demage.bmp");
  EXPECT_EQ(world.Pickups[2].Picture, "Energy.bmp");

  // The world is not reset between calls. Pickups are numbered from 1, so slot 0 is not written.
  world.Pickups[0].Picture = "untouched";
  world.PickupCount = 1;  // only the energy pickup; slot 0 stays unused
  world.MapGen();
  EXPECT_EQ(world.Pickups[1].Picture, "Energy.bmp");
  EXPECT_EQ(world.Pickups[0].Picture, "untouched");

  world.PickupCount = 0;
  // PickupCount 0 makes no pickup draws at all, which leaves only the 2000 star draws.
  TRandom r = Sequence();
  for (int k = 0; k < 2000; ++k) r.Random(1);
  world.MapGen();
  EXPECT_EQ(world.RandomSequence.RandSeed, r.RandSeed);
  EXPECT_EQ(world.Pickups[0].Picture, "untouched");
}

TEST_F(MapGenTest, ClearsMissilesAndSmokeButNotTheShipOrTheRing) {
  world.ObjectCount = 1;
  world.PickupCount = 0;
  // Explosions, the ship's position and velocity, and MissileIndex must survive MapGen, while
  // every missile and smoke puff is deactivated.
  for (auto& m : world.Missiles) m.Active = true;
  for (auto& p : world.SmokePuffs) p.Active = true;
  world.Explosions[3].Active = true;
  world.Ship.X = 123;
  world.Ship.VX = 4;
  world.MissileIndex = 7;
  world.MapGen();
  for (int m = 1; m <= 50; ++m) EXPECT_FALSE(world.Missiles[m].Active) << m;
  for (int p = 1; p <= 15; ++p) EXPECT_FALSE(world.SmokePuffs[p].Active) << p;
  EXPECT_TRUE(world.Explosions[3].Active);
  EXPECT_EQ(world.Ship.X, 123);
  EXPECT_EQ(world.Ship.VX, 4);
  EXPECT_EQ(world.MissileIndex, 7);
}

TEST_F(MapGenTest, SameDrawsLayOutTheSameWorld) {
  // A second world with its own services, laid out with the same counts, must match, so the layout
  // depends only on the draws.
  AloneServices otherServices;
  TWorld other;
  other.Services = &otherServices;
  for (TWorld* w : {&world, &other}) {
    w->ObjectCount = 10;
    w->PickupCount = 50;
    w->MapGen();
  }
  for (int i = 2; i <= 10; ++i) ExpectMeteorite(other.Objects[i], world.Objects[i]);
  for (int k = 1; k <= 50; ++k) {
    EXPECT_EQ(other.Pickups[k].X, world.Pickups[k].X);
    EXPECT_EQ(other.Pickups[k].Y, world.Pickups[k].Y);
  }
}

TEST_F(MapGenTest, MeteoriteSpeedsTakeTheFifteenValues) {
  // r > 15 gives r div 2 (8..14), otherwise -(r div 2) (0..-7).
  world.ObjectCount = 10;
  std::set<int> seen;
  // 3600 draws from 0 to 29 are enough to hit all fifteen values, and metGen must keep X at 0 each
  // time.
  for (int round = 0; round < 200; ++round) {
    for (int i = 2; i <= 10; ++i) {
      world.metGen(i);
      seen.insert(static_cast<int>(world.Objects[i].VX));
      seen.insert(static_cast<int>(world.Objects[i].VY));
      ASSERT_EQ(world.Objects[i].X, 0);
    }
  }
  const std::set<int> expected{-7, -6, -5, -4, -3, -2, -1, 0, 8, 9, 10, 11, 12, 13, 14};
  EXPECT_EQ(seen, expected);
}

}  // namespace
}  // namespace zerant::world_test
