#include "world/random.h"

#include <gtest/gtest.h>

namespace zerant {
namespace {

// seed(k) = seed(k-1) * 134775813 + 1 mod 2^32, draw = seed * n div 2^32;
// the values below were worked out with exact integer arithmetic.
TEST(RandomTest, StartsAtSeedZeroAndFollowsTheSequence) {
  TRandom random;
  EXPECT_EQ(random.RandSeed, 0u);
  EXPECT_EQ(random.Random(100), 0);  // seed 1
  EXPECT_EQ(random.RandSeed, 1u);
  EXPECT_EQ(random.Random(100), 3);  // seed 134775814
  EXPECT_EQ(random.RandSeed, 134775814u);
  EXPECT_EQ(random.Random(800), 688);  // seed 3698175007
  EXPECT_EQ(random.RandSeed, 3698175007u);
}

TEST(RandomTest, FarIntoTheSequence) {
  TRandom random;
  for (int k = 1; k <= 9999; ++k) random.Random(7);
  EXPECT_EQ(random.RandSeed, 1162181475u);
  EXPECT_EQ(random.Random(100), 12);  // draw 10000, seed 554857712
  EXPECT_EQ(random.RandSeed, 554857712u);
  EXPECT_EQ(random.Random(800), 253);  // seed 1361578161
  EXPECT_EQ(random.Random(100), 3);    // seed 130772854
  EXPECT_EQ(random.Random(800), 175);  // seed 941753679
}

TEST(RandomTest, EveryDrawAdvancesOnceWhateverTheRange) {
  TRandom a;
  TRandom b;
  a.Random(1);
  a.Random(0);
  b.Random(600);
  b.Random(30);
  EXPECT_EQ(a.RandSeed, b.RandSeed);
  TRandom c;
  EXPECT_EQ(c.Random(0), 0);
  for (int k = 0; k < 1000; ++k) {
    const int r = c.Random(30);
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 30);
  }
}

}  // namespace
}  // namespace zerant
