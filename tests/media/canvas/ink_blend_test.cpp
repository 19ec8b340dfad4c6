// The per-format ink loops give the same pixels as the plain conversion
// through the surface, on random backgrounds, coverages and colours.
#include "media/canvas/ink_blend.h"

#include <gtest/gtest.h>

#include <random>

namespace zerant {
namespace {

class InkBlendTest : public testing::TestWithParam<int> {};

TEST_P(InkBlendTest, MatchesThePlainConversion) {
  std::mt19937 random(GetParam());
  TTextMask mask;
  mask.Width = 13;
  mask.Height = 9;
  for (int i = 0; i < mask.Width * mask.Height; ++i) {
    // Plenty of the two special values, zero and full coverage.
    const uint32_t pick = random() % 4;
    mask.Alpha.push_back(pick == 0 ? 0 : pick == 1 ? 255 : static_cast<uint8_t>(random()));
  }
  const TPixelFormat format = TPixelFormat::ForBitCount(GetParam());
  for (auto [x, y] : {std::pair{2, 3}, {-4, -2}, {12, 6}, {-20, 0}}) {
    TDirectDrawSurface fast(16, 12, format);
    TDirectDrawSurface plain(16, 12, format);
    for (int py = 0; py < 12; ++py) {
      for (int px = 0; px < 16; ++px) {
        const uint32_t native = random();
        fast.SetPixel(px, py, native);
        plain.SetPixel(px, py, native);
      }
    }
    const TColor color = random() & 0xFFFFFF;
    BlendInk(fast, mask, x, y, color);
    BlendInkAnyFormat(plain, mask, x, y, color);
    for (int py = 0; py < 12; ++py) {
      for (int px = 0; px < 16; ++px) {
        ASSERT_EQ(fast.GetPixel(px, py), plain.GetPixel(px, py)) << px << "," << py;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Depths, InkBlendTest, testing::Values(32, 24, 16));

}  // namespace
}  // namespace zerant
