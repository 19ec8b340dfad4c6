// Drawing operations on tiny fixture pictures, pixel by pixel against the
// blend formulas, and the edge cases the game relies on.
#include <gtest/gtest.h>

#include "media/decode/picture.h"
#include "media/images/image_list.h"

namespace zerant {
namespace {

// A destination filled with one colour (0x00RRGGBB).
struct TFilledSurface : TDirectDrawSurface {
  TFilledSurface(int w, int h, const TPixelFormat& format, uint32_t rgb)
      : TDirectDrawSurface(w, h, format) {
    Fill(NativeFromRGB(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                       static_cast<uint8_t>(rgb)));
  }
};

// A collection prepared for surfaces of one depth, with one picture item.
struct Fixture {
  explicit Fixture(int bitCount, int w, int h, std::vector<uint32_t> pixels)
      : format(TPixelFormat::ForBitCount(bitCount)), items(nullptr), item(items.Add()) {
    items.Initialize(format);
    item.Picture().Assign(w, h, std::move(pixels));
    item.SetName("Fixture.bmp");
    item.SetTransparentColor(0xFF00FF);
    items.Restore();
  }
  TFilledSurface Dest(int w, int h, uint32_t rgb = 0) const {
    return TFilledSurface(w, h, format, rgb);
  }
  TPixelFormat format;
  TPictureCollection items;
  TPictureCollectionItem& item;
};

uint32_t Rgb(const TDirectDrawSurface& s, int x, int y) {
  return s.RGBFromNative(s.GetPixel(x, y));
}

struct BlendCase {
  const char* name;
  int bitCount;
  bool subtractive;
  int alpha;
  uint32_t source, dest, expected;  // 0x00RRGGBB
};

class BlendFormula : public testing::TestWithParam<BlendCase> {};

TEST_P(BlendFormula, OnePixel) {
  const BlendCase& c = GetParam();
  Fixture f(c.bitCount, 1, 1, {c.source});
  TDirectDrawSurface dest(1, 1, f.format);
  dest.SetPixel(0, 0, dest.NativeFromRGB(c.dest >> 16, (c.dest >> 8) & 255, c.dest & 255));
  if (c.subtractive) {
    f.item.DrawSubtractive(dest, {0, 0, 1, 1}, 0, c.alpha);
  } else {
    f.item.DrawAdditive(dest, {0, 0, 1, 1}, 0, c.alpha);
  }
  EXPECT_EQ(Rgb(dest, 0, 0), c.expected) << std::hex << Rgb(dest, 0, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlendFormula,
    testing::Values(
        // add: s + d, saturating per channel.
        BlendCase{"add32", 32, false, 255, 0x10F080, 0x20F090, 0x30FFFF},
        // scaled add: (s * a) div 256 + d: 200 * 100 div 256 = 78, + 50.
        BlendCase{"scaledAdd32", 32, false, 100, 0xC8C8C8, 0x323232, 0x808080},
        // Alpha above 255 is plain add.
        BlendCase{"alpha300", 32, false, 300, 0x010203, 0x010101, 0x020304},
        // subtract: d - s, clamped at 0.
        BlendCase{"subtract32", 32, true, 255, 0x40FF10, 0x80F020, 0x400010},
        // scaled subtract: d - (s * a) div 256: 255 * 200 div 256 = 199.
        BlendCase{"scaledSubtract32", 32, true, 200, 0xFFFFFF, 0xC8C8C7, 0x010100},
        // 16 bits: red 20 + red 20 saturates at 31, not 8.
        BlendCase{"red20plus20", 16, false, 255, 20u << 19, 20u << 19, 31u << 19},
        // 16 bits: channels are unpacked with zero low bits and packed by
        // truncation: green 6-bit 40 (160) scaled by 128 -> 80, + 160 -> 240 -> 60.
        BlendCase{"scaledAdd16", 16, false, 128, 160u << 8, 160u << 8, 240u << 8},
        BlendCase{"subtract16", 16, true, 255, 0x080808, 0x181818, 0x101010},
        // 248 - 248 * 64 div 256 = 186 -> 5 bits 23 -> 184; green 252 - 63 = 189 -> 188.
        BlendCase{"scaledSubtract16", 16, true, 64, 0xF8FCF8, 0xF8FCF8, 0xB8BCB8},
        BlendCase{"add24", 24, false, 255, 0x808080, 0x908070, 0xFFFFF0}),
    [](const testing::TestParamInfo<BlendCase>& info) { return std::string(info.param.name); });

// Blend (the waved drawing below 255): red and green (s*a + d*(255-a)) div 256,
// blue d + floor((s-d)*a/256).
TEST(DrawWaved, BlendsRedGreenAndBlueByTheirOwnFormulas) {
  for (int bitCount : {32, 16}) {
    Fixture f(bitCount, 1, 1, {0x000000});
    auto dest = f.Dest(1, 1, 0xFFFFFF);
    f.item.DrawWaved(dest, 0, 0, 1, 1, 0, 0, 0, 0, 1);
    // 32 bits: red, green 255 * 254 div 256 = 253; blue 255 + floor(-255 / 256) =
    // 254. 16 bits (white is 248, 252, 248): red 246 -> 240, green 250 -> 248,
    // blue 247 -> 240.
    const uint32_t expected = bitCount == 32 ? 0xFDFDFE : 0xF0F8F0;
    EXPECT_EQ(Rgb(dest, 0, 0), expected) << bitCount;
  }
  Fixture f(32, 1, 1, {0xFFFFFF});
  auto dest = f.Dest(1, 1, 0x000000);
  f.item.DrawWaved(dest, 0, 0, 1, 1, 0, 0, 0, 0, 100);
  // red, green: 255 * 100 div 256 = 99; blue: floor(255 * 100 / 256) = 99.
  EXPECT_EQ(Rgb(dest, 0, 0), 0x636363u);
  f.item.DrawWaved(dest, 0, 0, 1, 1, 0, 0, 0, 0, 255);  // 255: plain copy
  EXPECT_EQ(Rgb(dest, 0, 0), 0xFFFFFFu);
}

TEST(DrawAdditive, Alpha255OnBlackLeavesTheSourceAndAlpha0DrawsNothing) {
  for (int bitCount : {32, 16}) {
    Fixture f(bitCount, 2, 1, {0x123456, 0xF0E0D0});
    auto dest = f.Dest(2, 1);
    f.item.DrawAdditive(dest, {0, 0, 2, 1}, 0, 255);
    const TDirectDrawSurface& surface = *f.item.Surface();
    EXPECT_EQ(dest.GetPixel(0, 0), surface.GetPixel(0, 0));
    EXPECT_EQ(dest.GetPixel(1, 0), surface.GetPixel(1, 0));
    auto untouched = f.Dest(2, 1, 0x102030);
    const uint32_t before = untouched.GetPixel(0, 0);
    for (int alpha : {0, -42}) {
      f.item.DrawAdditive(untouched, {0, 0, 2, 1}, 0, alpha);
      f.item.DrawSubtractive(untouched, {0, 0, 2, 1}, 0, alpha);
      f.item.DrawRotatedAdditive(untouched, 1, 0, 2, 1, 0, 0.5, 0.0, 0, alpha);
      f.item.DrawWaved(untouched, 0, 0, 2, 1, 0, 0, 0, 0, alpha);
    }
    EXPECT_EQ(untouched.GetPixel(0, 0), before);
    EXPECT_EQ(untouched.GetPixel(1, 0), before);
  }
}

TEST(DrawAdditive, ScalesTheCellWithSixteenDotSixteenSteps) {
  // A 3-pixel cell into 5 destination pixels: step 3 * 65536 / 5 = 39321;
  // source columns 0, 0, 1, 1, 2.
  Fixture f(32, 3, 1, {0x000001, 0x000002, 0x000003});
  auto dest = f.Dest(5, 1);
  f.item.DrawAdditive(dest, {0, 0, 5, 1}, 0, 255);
  const uint32_t expected[5] = {1, 1, 2, 2, 3};
  for (int x = 0; x < 5; ++x) EXPECT_EQ(Rgb(dest, x, 0), expected[x]) << x;
  // Clipped on the left by 2 columns: the source starts 2 steps in.
  auto clipped = f.Dest(3, 1);
  f.item.DrawAdditive(clipped, {-2, 0, 3, 1}, 0, 255);
  for (int x = 0; x < 3; ++x) EXPECT_EQ(Rgb(clipped, x, 0), expected[x + 2]) << x;
}

// A 4 x 4 picture whose pixels tell their own coordinates.
std::vector<uint32_t> CoordinatePicture() {
  std::vector<uint32_t> p;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) p.push_back(static_cast<uint32_t>(0x100000 + (x << 8) + y + 1));
  return p;
}

TEST(Draw, AtMinusTenDropsTheFirstTenColumns) {
  std::vector<uint32_t> pixels;
  for (int x = 0; x < 16; ++x) pixels.push_back(static_cast<uint32_t>(0x010000 * (x + 1)));
  Fixture f(32, 16, 1, pixels);
  auto dest = f.Dest(8, 1);
  f.item.Draw(dest, -10, 0, 0);
  for (int x = 0; x < 6; ++x) EXPECT_EQ(Rgb(dest, x, 0), 0x010000u * (x + 11)) << x;
  EXPECT_EQ(Rgb(dest, 6, 0), 0u);
  // Cut on the right and the bottom as well.
  Fixture g(16, 4, 4, CoordinatePicture());
  auto small = g.Dest(3, 3);
  g.item.Draw(small, 1, 1, 0);
  EXPECT_EQ(small.GetPixel(1, 1), g.item.Surface()->GetPixel(0, 0));
  EXPECT_EQ(small.GetPixel(2, 2), g.item.Surface()->GetPixel(1, 1));
  EXPECT_EQ(small.GetPixel(0, 0), 0u);
}

TEST(DrawRotated, Angle64IsAQuarterTurnClockwise) {
  Fixture f(32, 4, 4, CoordinatePicture());
  const auto source = [](int x, int y) {
    return static_cast<uint32_t>(0x100000 + (x << 8) + y + 1);
  };
  auto dest = f.Dest(8, 8);
  f.item.DrawRotated(dest, 4, 4, 4, 4, 0, 0.5, 0.5, 64);
  // Turned clockwise, the picture's left column becomes the top row and its
  // bottom row the left column: destination (2 + i, 2 + j) shows source
  // (j, 4 - i). Kept: the mapping takes pixel corners, not centres, so the
  // source's top row lands just outside the drawn box.
  for (int j = 0; j < 4; ++j) {
    EXPECT_EQ(Rgb(dest, 2, 2 + j), 0u) << j;
    for (int i = 1; i < 4; ++i) EXPECT_EQ(Rgb(dest, 2 + i, 2 + j), source(j, 4 - i)) << i << j;
  }
  auto unturned = f.Dest(8, 8);
  f.item.DrawRotated(unturned, 4, 4, 4, 4, 0, 0.5, 0.5, 0);
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Rgb(unturned, 2 + i, 2 + j), source(i, j));
  for (int angle : {256, -256, 512}) {
    auto full = f.Dest(8, 8);
    f.item.DrawRotated(full, 4, 4, 4, 4, 0, 0.5, 0.5, angle);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) EXPECT_EQ(full.GetPixel(x, y), unturned.GetPixel(x, y)) << angle;
  }
}

TEST(DrawWaved, LengthZeroPhaseZeroShiftsNoRow) {
  Fixture f(32, 4, 4, CoordinatePicture());
  auto waved = f.Dest(8, 4);
  f.item.DrawWaved(waved, 2, 0, 4, 4, 0, 10, 0, 0, 255);
  auto plain = f.Dest(8, 4);
  f.item.Draw(plain, 2, 0, 0);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(waved.GetPixel(x, y), plain.GetPixel(x, y));
  // Length 0 with phase 64 (a quarter wave): every row moves by the amplitude.
  auto shifted = f.Dest(8, 4);
  f.item.DrawWaved(shifted, 0, 0, 4, 4, 0, 3, 0, 64, 255);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(shifted.GetPixel(x + 3, y), plain.GetPixel(x + 2, y));
}

TEST(DrawWaved, RowsFollowTheSineOfTheGrowingPhase) {
  // Length 4: the phase grows by a quarter turn per row; amplitude 2 shifts
  // the rows by 0, 2, 0, -2 (sin of 0, 64, 128, 192).
  Fixture f(32, 1, 4, {0x000001, 0x000002, 0x000003, 0x000004});
  auto dest = f.Dest(5, 4);
  f.item.DrawWaved(dest, 2, 0, 1, 4, 0, 2, 4, 0, 255);
  const int expectedX[4] = {2, 4, 2, 0};
  for (int y = 0; y < 4; ++y) EXPECT_EQ(Rgb(dest, expectedX[y], y), static_cast<uint32_t>(y + 1));
}

TEST(IndexedDestination, AlwaysCopies) {
  Fixture f(8, 2, 1, {0xFF0000, 0xFF00FF});
  auto dest = f.Dest(2, 1, 0x00FF00);
  const uint32_t green = dest.GetPixel(1, 0);
  f.item.DrawAdditive(dest, {0, 0, 2, 1}, 0, 128);
  EXPECT_EQ(dest.GetPixel(0, 0), dest.NativeFromRGB(255, 0, 0));
  EXPECT_EQ(dest.GetPixel(1, 0), green);  // magenta keyed out
}

}  // namespace
}  // namespace zerant
