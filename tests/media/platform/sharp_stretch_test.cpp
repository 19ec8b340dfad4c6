// The software filter behind sharp and smooth scaling: which source pixels
// each window pixel mixes, and the mixed pixels themselves.
#include "media/platform/sharp_stretch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "media/platform/frame_layout.h"

namespace zerant {
namespace {

struct TapsCase {
  std::string name;
  int source, target, prescale;
  std::vector<StretchTap> expected;
};

void PrintTo(const TapsCase& c, std::ostream* out) {
  *out << c.name;
}

class StretchTapsTest : public testing::TestWithParam<TapsCase> {};

TEST_P(StretchTapsTest, EachTargetPixelMixesTheRightSourcePixels) {
  const TapsCase& c = GetParam();
  const std::vector<StretchTap> taps = StretchTaps(c.source, c.target, c.prescale);
  ASSERT_EQ(taps.size(), c.expected.size());
  for (size_t i = 0; i < taps.size(); ++i) {
    EXPECT_EQ(taps[i].first, c.expected[i].first) << "pixel " << i;
    EXPECT_EQ(taps[i].second, c.expected[i].second) << "pixel " << i;
    EXPECT_EQ(taps[i].weight, c.expected[i].weight) << "pixel " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Axes, StretchTapsTest,
    testing::Values(TapsCase{"SameSize", 3, 3, 1, {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}}},
                    // A whole multiple reached by the prescale is nearest-neighbour.
                    TapsCase{"ExactDouble", 2, 4, 2, {{0, 0, 0}, {0, 0, 0}, {1, 1, 0}, {1, 1, 0}}},
                    // 2 to 3 through 4: the middle pixel sits on the seam, half and half.
                    TapsCase{"SharpOneAndAHalf", 2, 3, 2, {{0, 0, 0}, {0, 1, 128}, {1, 1, 0}}},
                    // Plain linear filtering mixes everywhere but at the clamped edges.
                    TapsCase{
                        "LinearDouble", 2, 4, 1, {{0, 0, 0}, {0, 1, 64}, {0, 1, 192}, {1, 1, 0}}},
                    // Shrinking: every other pair mixed.
                    TapsCase{"LinearHalf", 4, 2, 1, {{0, 1, 128}, {2, 3, 128}}}),
    [](const testing::TestParamInfo<TapsCase>& info) { return info.param.name; });

// The set of source pixels that some target pixel shows alone, unmixed.
std::vector<bool> ShownPure(const std::vector<StretchTap>& taps, int sourceSize) {
  std::vector<bool> pure(static_cast<size_t>(sourceSize), false);
  for (const StretchTap& tap : taps) {
    if (tap.weight == 0) pure[static_cast<size_t>(tap.first)] = true;
  }
  return pure;
}

TEST(StretchTaps, SharpFullScreenOnFullHdShowsEveryPixelAndSoftensOnlyTheSeams) {
  // The 800 pixels of full screen across the 1440 a 1920 x 1080 screen gives.
  const FrameRect rect = PlaceFrame(800, 600, 1920, 1080, FrameScaling::Sharp);
  const int prescale = SharpPrescale(800, 600, rect);
  ASSERT_EQ(rect.w, 1440);
  ASSERT_EQ(prescale, 2);
  const std::vector<StretchTap> taps = StretchTaps(800, rect.w, prescale);
  int mixed = 0;
  int previous = 0;
  for (const StretchTap& tap : taps) {
    // Neighbours only, in order, never going back.
    EXPECT_GE(tap.first, previous);
    EXPECT_LE(tap.second - tap.first, 1);
    previous = tap.first;
    if (tap.weight != 0) {
      ++mixed;
      EXPECT_EQ(tap.second, tap.first + 1);
    }
  }
  EXPECT_EQ(taps.front().first, 0);
  EXPECT_EQ(taps.back().first, 799);
  // At most one softened pixel per seam, and every frame pixel shown
  // unmixed somewhere; plain linear filtering shows few of them unmixed.
  EXPECT_LT(mixed, 800);
  const std::vector<bool> sharp = ShownPure(taps, 800);
  EXPECT_EQ(std::count(sharp.begin(), sharp.end(), true), 800);
  const std::vector<bool> linear = ShownPure(StretchTaps(800, rect.w, 1), 800);
  EXPECT_LT(std::count(linear.begin(), linear.end(), true), 400);
}

// Pixels as rows of 32-bit values, stretched into a larger buffer with a
// frame of guard values around, so a write outside the target shows.
struct Picture {
  int width, height;
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

Picture Stretched(const Picture& source, int width, int height, int prescale) {
  constexpr uint32_t kGuard = 0xDEADBEEF;
  const int pitchPixels = width + 2;
  std::vector<uint32_t> buffer(static_cast<size_t>(pitchPixels) * (height + 2), kGuard);
  SharpStretch stretch;
  stretch.Stretch(reinterpret_cast<const uint8_t*>(source.pixels.data()), source.width * 4,
                  source.width, source.height,
                  reinterpret_cast<uint8_t*>(buffer.data() + pitchPixels + 1), pitchPixels * 4,
                  width, height, prescale);
  Picture out{width, height, {}};
  for (int y = 0; y < height + 2; ++y) {
    for (int x = 0; x < pitchPixels; ++x) {
      const uint32_t value = buffer[static_cast<size_t>(y) * pitchPixels + x];
      const bool inside = x >= 1 && y >= 1 && x <= width && y <= height;
      if (inside) {
        out.pixels.push_back(value);
      } else {
        EXPECT_EQ(value, kGuard) << "written outside at " << x - 1 << "," << y - 1;
      }
    }
  }
  return out;
}

TEST(SharpStretch, AWholeMultipleIsEveryPixelAsASharpBlock) {
  Picture source{3, 2, {0x00112233, 0x00445566, 0x00778899, 0x00AABBCC, 0x00DDEEFF, 0x00010203}};
  const Picture out = Stretched(source, 9, 6, 3);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 9; ++x) EXPECT_EQ(out.At(x, y), source.At(x / 3, y / 3)) << x << "," << y;
  }
}

TEST(SharpStretch, EachByteIsMixedOnItsOwn) {
  // Black and white (all four bytes) half and half give 0x7F in every byte,
  // with nothing carried from one byte into the next.
  Picture source{2, 1, {0x00000000, 0xFFFFFFFF}};
  const Picture out = Stretched(source, 3, 1, 2);
  EXPECT_EQ(out.At(0, 0), 0x00000000u);
  EXPECT_EQ(out.At(1, 0), 0x7F7F7F7Fu);
  EXPECT_EQ(out.At(2, 0), 0xFFFFFFFFu);
  // Each channel keeps to its own values.
  Picture channels{2, 1, {0x00FF0000, 0x000000FF}};
  EXPECT_EQ(Stretched(channels, 3, 1, 2).At(1, 0), 0x007F007Fu);
}

TEST(SharpStretch, RowsAndColumnsAreFilteredAlike) {
  // Stripes across and the same stripes down come out mirrored across the
  // diagonal.
  Picture source{4, 3, {}};
  Picture turned{3, 4, {}};
  turned.pixels.resize(12);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) {
      const uint32_t value = 0x00010203u * static_cast<uint32_t>(1 + 60 * x);
      source.pixels.push_back(value);
      turned.pixels[static_cast<size_t>(x) * 3 + y] = value;
    }
  }
  for (int prescale : {1, 2}) {
    const Picture out = Stretched(source, 7, 5, prescale);
    const Picture outTurned = Stretched(turned, 5, 7, prescale);
    for (int y = 0; y < 5; ++y) {
      for (int x = 0; x < 7; ++x) {
        EXPECT_EQ(out.At(x, y), outTurned.At(y, x)) << x << "," << y << " prescale " << prescale;
      }
    }
  }
}

TEST(SharpStretch, ANewFrameOfTheSameSizeIsFilteredAnew) {
  // The filtered rows are kept between the rows of one frame, never across
  // frames.
  SharpStretch stretch;
  std::vector<uint32_t> out(6 * 4);
  for (uint32_t colour : {0x00102030u, 0x00405060u}) {
    const std::vector<uint32_t> source(4, colour);
    stretch.Stretch(reinterpret_cast<const uint8_t*>(source.data()), 8, 2, 2,
                    reinterpret_cast<uint8_t*>(out.data()), 6 * 4, 6, 4, 1);
    for (uint32_t pixel : out) EXPECT_EQ(pixel, colour);
  }
}

}  // namespace
}  // namespace zerant
