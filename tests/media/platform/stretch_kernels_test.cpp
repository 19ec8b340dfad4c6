// The stretch row loops at every level this processor runs give the plain
// loops' bytes, for every row length around the vector sizes, and write
// nothing outside their output.
#include "media/platform/stretch_kernels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace zerant {
namespace {

constexpr uint32_t kGuard = 0xDEADBEEF;

std::vector<TSimdLevel> FasterLevels() {
  std::vector<TSimdLevel> levels;
  if (BestSimdLevel() != TSimdLevel::Plain) levels.push_back(TSimdLevel::SSE2);
  if (BestSimdLevel() == TSimdLevel::AVX2) levels.push_back(TSimdLevel::AVX2);
  return levels;
}

std::vector<uint32_t> RandomPixels(std::mt19937& random, size_t count) {
  std::vector<uint32_t> pixels(count);
  for (uint32_t& p : pixels) p = static_cast<uint32_t>(random());
  return pixels;
}

// An output of count pixels with guards on both sides; Inner() is what a
// loop writes to, Check() says whether it stayed there.
struct GuardedRow {
  explicit GuardedRow(size_t count) : pixels(count + 16, kGuard) {}
  uint32_t* Inner() { return pixels.data() + 8; }
  std::vector<uint32_t> Written() const { return {pixels.begin() + 8, pixels.end() - 8}; }
  bool GuardsKept() const {
    for (size_t i = 0; i < 8; ++i) {
      if (pixels[i] != kGuard || pixels[pixels.size() - 1 - i] != kGuard) return false;
    }
    return true;
  }
  std::vector<uint32_t> pixels;
};

// Row lengths around every vector size, and rows as long as a 4K screen's.
const std::vector<int> kCounts = {0, 1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 33, 100, 1440, 2883};

// The source pixels each output pixel mixes, as the sharp and the smooth
// enlargement give them (never going back, at most one source pixel per
// output pixel when enlarging, several when shrinking), with weights 0 to
// 255 and the whole range of the row used.
struct AcrossTaps {
  std::vector<int32_t> first;
  std::vector<uint16_t> weights;
  int rowLength = 0;
};

AcrossTaps RandomTaps(std::mt19937& random, int count, int maxStep) {
  AcrossTaps taps;
  int at = 0;
  for (int x = 0; x < count; ++x) {
    taps.first.push_back(at);
    const auto weight = static_cast<uint16_t>(random() % 4 == 0 ? 0 : random() % 256);
    for (int i = 0; i < 4; ++i) taps.weights.push_back(weight);
    at += static_cast<int>(random() % static_cast<unsigned>(maxStep + 1));
  }
  taps.rowLength = (count > 0 ? taps.first.back() : 0) + 2 + static_cast<int>(random() % 3);
  return taps;
}

TEST(StretchKernels, MixAcrossGivesThePlainPixels) {
  std::mt19937 random(11);
  const TStretchKernels plain = PlainStretchKernels();
  for (TSimdLevel level : FasterLevels()) {
    const TStretchKernels fast = StretchKernels(level);
    for (int maxStep : {0, 1, 2, 5}) {
      for (int count : kCounts) {
        const AcrossTaps taps = RandomTaps(random, count, maxStep);
        const std::vector<uint32_t> row = RandomPixels(random, static_cast<size_t>(taps.rowLength));
        GuardedRow expected(static_cast<size_t>(count)), got(static_cast<size_t>(count));
        plain.MixAcross(expected.Inner(), row.data(), taps.rowLength, taps.first.data(),
                        taps.weights.data(), count);
        fast.MixAcross(got.Inner(), row.data(), taps.rowLength, taps.first.data(),
                       taps.weights.data(), count);
        const std::string where = std::string(SimdLevelName(level)) + " count " +
                                  std::to_string(count) + " step " + std::to_string(maxStep);
        EXPECT_EQ(got.Written(), expected.Written()) << where;
        EXPECT_TRUE(got.GuardsKept()) << where;
      }
    }
  }
}

TEST(StretchKernels, MixAcrossMixesEachByteOnItsOwn) {
  // Black and white half and half: 0x7F in every byte, nothing carried
  // over; white with a 256th of black 0xFE; weight 0 the first pixel alone.
  const std::vector<uint32_t> row = {0x00000000, 0xFFFFFFFF, 0x00000000};
  for (TSimdLevel level : {TSimdLevel::Plain, TSimdLevel::SSE2, TSimdLevel::AVX2}) {
    if (level > BestSimdLevel()) continue;
    const TStretchKernels k = StretchKernels(level);
    std::vector<int32_t> first(16, 0);
    std::vector<uint16_t> weights(64, 128);
    first[1] = 1;
    for (int i = 0; i < 4; ++i) {
      weights[4 + i] = 1;
      weights[8 + i] = 0;
    }
    std::vector<uint32_t> out(16);
    k.MixAcross(out.data(), row.data(), 3, first.data(), weights.data(), 16);
    EXPECT_EQ(out[0], 0x7F7F7F7Fu) << SimdLevelName(level);
    EXPECT_EQ(out[1], 0xFEFEFEFEu) << SimdLevelName(level);
    EXPECT_EQ(out[2], 0x00000000u) << SimdLevelName(level);
    EXPECT_EQ(out[15], 0x7F7F7F7Fu) << SimdLevelName(level);
  }
}

TEST(StretchKernels, MixDownGivesThePlainPixels) {
  std::mt19937 random(12);
  const TStretchKernels plain = PlainStretchKernels();
  for (TSimdLevel level : FasterLevels()) {
    const TStretchKernels fast = StretchKernels(level);
    for (int count : kCounts) {
      for (int weight : {1, 64, 128, 200, 255}) {
        const std::vector<uint32_t> upper = RandomPixels(random, static_cast<size_t>(count));
        const std::vector<uint32_t> lower = RandomPixels(random, static_cast<size_t>(count));
        GuardedRow expected(static_cast<size_t>(count)), got(static_cast<size_t>(count));
        plain.MixDown(expected.Inner(), upper.data(), lower.data(), weight, count);
        fast.MixDown(got.Inner(), upper.data(), lower.data(), weight, count);
        const std::string where = std::string(SimdLevelName(level)) + " count " +
                                  std::to_string(count) + " weight " + std::to_string(weight);
        EXPECT_EQ(got.Written(), expected.Written()) << where;
        EXPECT_TRUE(got.GuardsKept()) << where;
      }
    }
  }
}

TEST(StretchKernels, RepeatWritesEachPixelFactorTimes) {
  std::mt19937 random(13);
  for (TSimdLevel level : {TSimdLevel::Plain, TSimdLevel::SSE2, TSimdLevel::AVX2}) {
    if (level > BestSimdLevel()) continue;
    const TStretchKernels k = StretchKernels(level);
    for (int factor = 1; factor <= kMaxRepeat; ++factor) {
      for (int count : kCounts) {
        const std::vector<uint32_t> row = RandomPixels(random, static_cast<size_t>(count));
        GuardedRow got(static_cast<size_t>(count) * factor);
        k.Repeat(got.Inner(), row.data(), count, factor);
        std::vector<uint32_t> expected;
        for (uint32_t pixel : row) expected.insert(expected.end(), factor, pixel);
        const std::string where = std::string(SimdLevelName(level)) + " count " +
                                  std::to_string(count) + " factor " + std::to_string(factor);
        EXPECT_EQ(got.Written(), expected) << where;
        EXPECT_TRUE(got.GuardsKept()) << where;
      }
    }
  }
}

TEST(StretchKernels, Widen24ReadsOnlyTheRowAndGivesXrgb) {
  std::mt19937 random(14);
  for (TSimdLevel level : {TSimdLevel::Plain, TSimdLevel::SSE2, TSimdLevel::AVX2}) {
    if (level > BestSimdLevel()) continue;
    const TStretchKernels k = StretchKernels(level);
    for (int count : kCounts) {
      // The row alone in its own allocation, so that a read past its end
      // shows under the address sanitizer.
      std::vector<uint8_t> row(static_cast<size_t>(count) * 3);
      for (uint8_t& byte : row) byte = static_cast<uint8_t>(random());
      GuardedRow got(static_cast<size_t>(count));
      k.Widen24(got.Inner(), row.data(), count);
      std::vector<uint32_t> expected;
      for (int x = 0; x < count; ++x) {
        const uint8_t* p = row.data() + 3 * x;
        expected.push_back(0x00000000u | static_cast<uint32_t>(p[2]) << 16 |
                           static_cast<uint32_t>(p[1]) << 8 | p[0]);
      }
      const std::string where =
          std::string(SimdLevelName(level)) + " count " + std::to_string(count);
      EXPECT_EQ(got.Written(), expected) << where;
      EXPECT_TRUE(got.GuardsKept()) << where;
    }
  }
}

}  // namespace
}  // namespace zerant
