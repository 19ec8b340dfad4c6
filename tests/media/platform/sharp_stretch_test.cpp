// The software filter behind sharp and smooth scaling: which source pixels
// each window pixel mixes, and the mixed pixels themselves.
#include "media/platform/sharp_stretch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <random>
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
constexpr uint32_t kGuardPixel = 0xDEADBEEF;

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

// Every pixel worked out on its own from the taps, byte by byte: across in
// both source rows, then down.
uint32_t MixBytes(uint32_t a, uint32_t b, int weight) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const uint32_t x = (a >> shift) & 0xFF, y = (b >> shift) & 0xFF;
    const auto w = static_cast<uint32_t>(weight);
    out |= ((x * (256 - w) + y * w) >> 8) << shift;
  }
  return out;
}

std::vector<uint32_t> ReferenceStretch(const std::vector<uint32_t>& source, int sourceWidth,
                                       int sourceHeight, int width, int height, int prescale) {
  const std::vector<StretchTap> across = StretchTaps(sourceWidth, width, prescale);
  const std::vector<StretchTap> down = StretchTaps(sourceHeight, height, prescale);
  std::vector<uint32_t> out;
  out.reserve(static_cast<size_t>(width) * height);
  auto at = [&](int x, int y) { return source[static_cast<size_t>(y) * sourceWidth + x]; };
  for (const StretchTap& d : down) {
    for (const StretchTap& a : across) {
      out.push_back(MixBytes(MixBytes(at(a.first, d.first), at(a.second, d.first), a.weight),
                             MixBytes(at(a.first, d.second), at(a.second, d.second), a.weight),
                             d.weight));
    }
  }
  return out;
}

struct ScreenCase {
  std::string name;
  int frameWidth, frameHeight, screenWidth, screenHeight;
};

void PrintTo(const ScreenCase& c, std::ostream* out) {
  *out << c.name;
}

// The frame on a screen in each mode, as the presenter lays it out: the
// rectangle and the whole factor the enlargement goes through.
struct ModeLayout {
  const char* mode;
  int width, height, prescale;
};

std::vector<ModeLayout> Layouts(const ScreenCase& c) {
  std::vector<ModeLayout> layouts;
  const FrameRect sharp =
      PlaceFrame(c.frameWidth, c.frameHeight, c.screenWidth, c.screenHeight, FrameScaling::Sharp);
  layouts.push_back({"sharp", sharp.w, sharp.h, SharpPrescale(c.frameWidth, c.frameHeight, sharp)});
  layouts.push_back({"smooth", sharp.w, sharp.h, 1});
  const FrameRect whole =
      PlaceFrame(c.frameWidth, c.frameHeight, c.screenWidth, c.screenHeight, FrameScaling::Integer);
  if (whole.w % c.frameWidth == 0 && whole.w / c.frameWidth * c.frameHeight == whole.h) {
    layouts.push_back({"integer", whole.w, whole.h, whole.w / c.frameWidth});
  }
  return layouts;
}

class StretchScreens : public testing::TestWithParam<ScreenCase> {};

// The plain loops against every pixel worked out alone; each faster level
// and the three-byte source against the plain loops.
TEST_P(StretchScreens, EveryLevelAndSourceGivesTheReferencePixels) {
  const ScreenCase& c = GetParam();
  std::mt19937 random(static_cast<unsigned>(c.screenWidth * 7 + c.screenHeight));
  const size_t frameSize = static_cast<size_t>(c.frameWidth) * c.frameHeight;
  std::vector<uint32_t> frame(frameSize);
  std::vector<uint8_t> frame24(frameSize * 3);
  for (uint8_t& byte : frame24) byte = static_cast<uint8_t>(random());
  for (size_t i = 0; i < frameSize; ++i) {
    frame[i] = static_cast<uint32_t>(random()) & 0xFF000000u;  // the fourth byte mixed too
    frame[i] |= frame24[3 * i] | frame24[3 * i + 1] << 8 | frame24[3 * i + 2] << 16;
  }
  std::vector<uint32_t> widened(frame);
  for (uint32_t& pixel : widened) pixel &= 0x00FFFFFF;
  for (const ModeLayout& layout : Layouts(c)) {
    const std::string where = std::string(layout.mode) + " " + std::to_string(layout.width) + "x" +
                              std::to_string(layout.height);
    auto stretched = [&](TSimdLevel level, const uint8_t* pixels, int pitch, StretchSource format) {
      SharpStretch stretch(level);
      std::vector<uint32_t> out(static_cast<size_t>(layout.width) * layout.height, kGuardPixel);
      // Twice, the second time with the taps kept from the first.
      for (int time = 0; time < 2; ++time) {
        stretch.Stretch(pixels, pitch, c.frameWidth, c.frameHeight,
                        reinterpret_cast<uint8_t*>(out.data()), layout.width * 4, layout.width,
                        layout.height, layout.prescale, format);
      }
      return out;
    };
    const auto* bytes32 = reinterpret_cast<const uint8_t*>(frame.data());
    const std::vector<uint32_t> plain =
        stretched(TSimdLevel::Plain, bytes32, c.frameWidth * 4, StretchSource::XRGB32);
    EXPECT_EQ(plain, ReferenceStretch(frame, c.frameWidth, c.frameHeight, layout.width,
                                      layout.height, layout.prescale))
        << where;
    const std::vector<uint32_t> plain24 =
        stretched(TSimdLevel::Plain, frame24.data(), c.frameWidth * 3, StretchSource::BGR24);
    const std::vector<uint32_t> expected24 =
        stretched(TSimdLevel::Plain, reinterpret_cast<const uint8_t*>(widened.data()),
                  c.frameWidth * 4, StretchSource::XRGB32);
    EXPECT_EQ(plain24, expected24) << where << " from three bytes";
    for (TSimdLevel level : {TSimdLevel::SSE2, TSimdLevel::AVX2}) {
      if (level > BestSimdLevel()) continue;
      EXPECT_EQ(stretched(level, bytes32, c.frameWidth * 4, StretchSource::XRGB32), plain)
          << where << " " << SimdLevelName(level);
      EXPECT_EQ(stretched(level, frame24.data(), c.frameWidth * 3, StretchSource::BGR24), plain24)
          << where << " " << SimdLevelName(level) << " from three bytes";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, StretchScreens,
    testing::Values(
        ScreenCase{"FullHd", 800, 600, 1920, 1080}, ScreenCase{"FourK", 800, 600, 3840, 2160},
        ScreenCase{"FourTimes", 800, 600, 3200, 2400}, ScreenCase{"Double", 800, 600, 1600, 1200},
        ScreenCase{"Laptop", 800, 600, 1366, 768}, ScreenCase{"OddWindow", 800, 600, 1023, 767},
        ScreenCase{"OneMore", 800, 600, 801, 601}, ScreenCase{"Smaller", 800, 600, 640, 480},
        ScreenCase{"OddFrame", 13, 7, 101, 57}, ScreenCase{"OddFrameWhole", 13, 7, 91, 49},
        ScreenCase{"TinyFrame", 3, 2, 29, 31}, ScreenCase{"OnePixel", 1, 1, 9, 5},
        ScreenCase{"NineTimes", 13, 7, 117, 63}),
    [](const testing::TestParamInfo<ScreenCase>& info) { return info.param.name; });

TEST(SharpStretch, RestretchingTheChangedRowsGivesTheWholeNewPicture) {
  // A picture enlarged whole, then a band of its rows changed and only the
  // band enlarged again over it: the same as the new picture enlarged whole.
  struct BandCase {
    int width, height, targetWidth, targetHeight, prescale, firstRow, lastRow;
  };
  const BandCase cases[] = {
      {13, 7, 101, 57, 8, 3, 3},   {13, 7, 101, 57, 1, 0, 0},     {13, 7, 101, 57, 8, 6, 6},
      {13, 7, 39, 21, 3, 2, 4},    {13, 7, 39, 21, 3, 0, 6},      {13, 7, 10, 5, 1, 1, 5},
      {80, 60, 144, 108, 2, 1, 1}, {80, 60, 144, 108, 1, 30, 59}, {80, 60, 288, 216, 4, 0, 58},
  };
  std::mt19937 random(21);
  for (const BandCase& c : cases) {
    std::vector<uint32_t> before(static_cast<size_t>(c.width) * c.height);
    for (uint32_t& pixel : before) pixel = static_cast<uint32_t>(random());
    std::vector<uint32_t> after(before);
    for (int y = c.firstRow; y <= c.lastRow; ++y) {
      for (int x = 0; x < c.width; ++x) {
        after[static_cast<size_t>(y) * c.width + x] = static_cast<uint32_t>(random());
      }
    }
    const size_t size = static_cast<size_t>(c.targetWidth) * c.targetHeight;
    std::vector<uint32_t> patched(size), whole(size);
    SharpStretch stretch;
    auto run = [&](const std::vector<uint32_t>& source, std::vector<uint32_t>& out, int first,
                   int last) {
      stretch.Stretch(reinterpret_cast<const uint8_t*>(source.data()), c.width * 4, c.width,
                      c.height, reinterpret_cast<uint8_t*>(out.data()), c.targetWidth * 4,
                      c.targetWidth, c.targetHeight, c.prescale, StretchSource::XRGB32, first,
                      last);
    };
    run(before, patched, 0, c.height - 1);
    run(after, patched, c.firstRow, c.lastRow);
    run(after, whole, 0, c.height - 1);
    EXPECT_EQ(patched, whole) << c.width << "x" << c.height << " to " << c.targetWidth << "x"
                              << c.targetHeight << " rows " << c.firstRow << ".." << c.lastRow;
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
