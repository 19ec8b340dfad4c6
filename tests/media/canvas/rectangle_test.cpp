// Rectangles and single pixels on small surfaces, compared as character maps:
// '.' untouched, 'P' pen colour, 'B' brush colour.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "media/canvas/canvas.h"
#include "media/images/image_list.h"

namespace zerant {
namespace {

// Map tells pixels apart only by exact native value, so these three must convert to different
// values at every depth tested.
constexpr TColor kPen = 0xFFFFFF;
constexpr TColor kBrush = 0x0000FF;
constexpr TColor kBackground = 0x804020;

// One string per row, top to bottom, matching the expected maps in kCases.
std::vector<std::string> Map(const TDirectDrawSurface& s) {
  const uint32_t pen = s.NativeFromColor(kPen);
  const uint32_t brush = s.NativeFromColor(kBrush);
  const uint32_t background = s.NativeFromColor(kBackground);
  std::vector<std::string> rows;
  for (int y = 0; y < s.Height(); ++y) {
    std::string row;
    for (int x = 0; x < s.Width(); ++x) {
      const uint32_t p = s.GetPixel(x, y);
      // Any other value, a blend or a stray colour, shows as '?' so it stands out in the failure
      // message.
      row += p == pen ? 'P' : p == brush ? 'B' : p == background ? '.' : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

struct RectangleCase {
  const char* name;
  int x1, y1, x2, y2;
  TBrushStyle style;
  // Five rows of six characters, the size of the surface each case draws on.
  std::vector<std::string> expected;  // 6 x 5
};

// The parameter is the bit depth of the surface.
class RectangleTest : public testing::TestWithParam<int> {};

// clang-format off
const RectangleCase kCases[] = {
    {"right and bottom edges excluded", 1, 1, 5, 4, TBrushStyle::bsSolid,
     {"......",
      ".PPPP.",
      ".PBBP.",
      ".PPPP.",
      "......"}},
    {"clear brush keeps the inside", 0, 0, 5, 5, TBrushStyle::bsClear,
     {"PPPPP.",
      "P...P.",
      "P...P.",
      "P...P.",
      "PPPPP."}},
    {"swapped corners", 5, 4, 1, 1, TBrushStyle::bsSolid,
     {"......",
      ".PPPP.",
      ".PBBP.",
      ".PPPP.",
      "......"}},
    {"negative corner clipped", -2, -2, 3, 3, TBrushStyle::bsSolid,
     {"BBP...",
      "BBP...",
      "PPP...",
      "......",
      "......"}},
    {"past the right and bottom border", 3, 2, 12, 12, TBrushStyle::bsSolid,
     {"......",
      "......",
      "...PPP",
      "...PBB",
      "...PBB"}},
    {"one pixel wide", 2, 1, 3, 4, TBrushStyle::bsSolid,
     {"......",
      "..P...",
      "..P...",
      "..P...",
      "......"}},
    {"two by two is all outline", 2, 2, 4, 4, TBrushStyle::bsSolid,
     {"......",
      "......",
      "..PP..",
      "..PP..",
      "......"}},
    {"empty width draws nothing", 2, 1, 2, 4, TBrushStyle::bsSolid,
     {"......",
      "......",
      "......",
      "......",
      "......"}},
    {"wholly outside", -9, -9, -1, -1, TBrushStyle::bsSolid,
     {"......",
      "......",
      "......",
      "......",
      "......"}},
    {"the widest rectangle there is", INT_MIN, INT_MIN, INT_MAX, INT_MAX, TBrushStyle::bsSolid,
     {"BBBBBB",
      "BBBBBB",
      "BBBBBB",
      "BBBBBB",
      "BBBBBB"}},
    {"outline at the far corner", INT_MIN, INT_MIN, 3, 2, TBrushStyle::bsClear,
     {"..P...",
      "PPP...",
      "......",
      "......",
      "......"}},
};
// clang-format on

TEST_P(RectangleTest, CoversTheExpectedPixels) {
  // Every case runs at the suite's depth on a fresh surface, so no case sees another's pixels.
  for (const RectangleCase& c : kCases) {
    TDirectDrawSurface surface(6, 5, TPixelFormat::ForBitCount(GetParam()));
    // Filled first so pixels the rectangle leaves alone read '.'.
    surface.Fill(surface.NativeFromColor(kBackground));
    TDirectDrawSurfaceCanvas& canvas = surface.Canvas();
    canvas.Brush.Color = kBrush;
    canvas.Brush.Style = c.style;
    canvas.Pen.Color = kPen;
    // The corners are half-open: for 1,1,5,4 the pen covers columns 1 to 4 and rows 1 to 3, and
    // the brush fills what lies inside, columns 2 and 3 of row 2.
    canvas.Rectangle(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(Map(surface), c.expected) << c.name;
    // The same given as a rectangle (the debug overlay outlines Bounds).
    surface.Fill(surface.NativeFromColor(kBackground));
    // The TRect overload must give the same map as the four-integer one.
    canvas.Rectangle(TRect{c.x1, c.y1, c.x2, c.y2});
    EXPECT_EQ(Map(surface), c.expected) << c.name << " as TRect";
  }
}

// Runs every case at 32, 24, 16 and 8 bits.
INSTANTIATE_TEST_SUITE_P(Depths, RectangleTest, testing::Values(32, 24, 16, 8));

// Assigning Color alone leaves the clear style; SetColor also switches to solid.
TEST(CanvasBrush, ColourAloneKeepsTheStyleAndSetColorMakesItSolid) {
  TBrush brush;
  brush.Style = TBrushStyle::bsClear;
  brush.Color = 0xFF0000;
  EXPECT_EQ(brush.Style, TBrushStyle::bsClear);
  brush.SetColor(0x0000FF);
  EXPECT_EQ(brush.Style, TBrushStyle::bsSolid);
  EXPECT_EQ(brush.Color, 0x0000FFu);
}

// TColor keeps red in the low byte; 16 bits pack red, green and blue as 5, 6 and 5 bits with red
// on top.
TEST(CanvasSetPixel, ConvertsBBGGRRToTheNativeFormat) {
  struct {
    TColor color;
    uint32_t at16;
    uint32_t at32;
  } const cases[] = {
      {0x0000FF, 0xF800, 0xFF0000},  // $0000FF is red
      {0x00FF00, 0x07E0, 0x00FF00},
      {0xFF0000, 0x001F, 0x0000FF},  // $FF0000 is blue
      {0xFFFFFF, 0xFFFF, 0xFFFFFF},
      {RGBColor(0x17, 0x27, 0x3F), (0x17 >> 3) << 11 | (0x27 >> 2) << 5 | (0x3F >> 3), 0x17273F},
  };
  // The last checks rely on a fresh surface reading zero where nothing was written.
  TDirectDrawSurface s16(2, 2, TPixelFormat::ForBitCount(16));
  TDirectDrawSurface s32(2, 2, TPixelFormat::ForBitCount(32));
  // Every case writes pixel (1,0), overwriting the one before; for RGBColor(0x17, 0x27, 0x3F) 16
  // bits give 2 << 11 | 9 << 5 | 7 = 0x1127.
  for (const auto& c : cases) {
    s16.Canvas().SetPixel(1, 0, c.color);
    s32.Canvas().SetPixel(1, 0, c.color);
    EXPECT_EQ(s16.GetPixel(1, 0), c.at16) << std::hex << c.color;
    EXPECT_EQ(s32.GetPixel(1, 0), c.at32) << std::hex << c.color;
  }
  // Off the surface nothing is written and nothing breaks.
  for (auto [x, y] : {std::pair{-1, 0}, {2, 0}, {0, -1}, {0, 2}})
    s16.Canvas().SetPixel(x, y, 0xFFFFFF);
  // Pixel (1,0) is skipped since the cases wrote it; each off-surface point was one step past an
  // edge of the 2 x 2 surface.
  EXPECT_EQ(s16.GetPixel(0, 0), 0u);
  EXPECT_EQ(s16.GetPixel(0, 1), 0u);
  EXPECT_EQ(s16.GetPixel(1, 1), 0u);
}

}  // namespace
}  // namespace zerant
