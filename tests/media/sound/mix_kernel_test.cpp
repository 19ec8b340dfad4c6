#include "media/sound/mix_kernel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace zerant {
namespace {

// The vector loop must give the plain loop's sums to the last bit, for every
// gain class (silent, below half, above half, unity) and for counts that
// leave a tail the vector steps do not cover.
TEST(MixKernel, VectorSumsEqualPlainSums) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> sample(-32768, 32767);
  for (int32_t gain : {0, 1, 16384, 32767, 32768, 32769, 46341, 65535, 65536}) {
    for (int frames : {0, 1, 3, 4, 5, 64, 1023}) {
      std::vector<int16_t> samples(2 * frames);
      for (auto& s : samples) s = static_cast<int16_t>(sample(random));
      samples.push_back(-32768);  // a guard the loops must not read into the sums
      std::vector<int32_t> vector(2 * frames, 5);
      std::vector<int32_t> plain(2 * frames, 5);
      AddFrames(samples.data(), gain, 65536 - gain, vector.data(), frames);
      AddFramesPlain(samples.data(), gain, 65536 - gain, plain.data(), frames);
      ASSERT_EQ(vector, plain) << "gain " << gain << ", " << frames << " frames";
    }
  }
}

TEST(MixKernel, ScalingRoundsDown) {
  const std::vector<int16_t> samples = {-32768, 32767, -3, 3};
  std::vector<int32_t> sum(4, 0);
  AddFramesPlain(samples.data(), 32768, 32768, sum.data(), 2);
  EXPECT_EQ(sum, (std::vector<int32_t>{-16384, 16383, -2, 1}));
}

TEST(MixKernel, StoreSaturatesEveryLane) {
  std::vector<int32_t> sum;
  for (int i = 0; i < 11; ++i) sum.insert(sum.end(), {40000 * (i - 5), -70000 + i});
  std::vector<int16_t> frames(sum.size());
  StoreSaturated(sum.data(), frames.data(), static_cast<int>(sum.size() / 2));
  for (size_t i = 0; i < sum.size(); ++i) {
    EXPECT_EQ(frames[i], std::clamp(sum[i], -32768, 32767)) << i;
  }
}

}  // namespace
}  // namespace zerant
