// Canvas text: the cell TextOut covers is exactly TextWidth x TextHeight, the
// Windows-1250 letters the game writes show as themselves, colours are
// $BBGGRR, and a clear brush touches only glyph pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "media/canvas/canvas.h"
#include "media/canvas/font_cache.h"
#include "media/canvas/font_locator.h"

namespace zerant {
namespace {

struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // right and bottom outside
  bool Empty() const { return right < 0; }
};

// The box around every pixel that differs from `background`.
Box Changed(const TDirectDrawSurface& s, uint32_t background) {
  Box b;
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) {
      if (s.GetPixel(x, y) == background) continue;
      b.left = std::min(b.left, x);
      b.top = std::min(b.top, y);
      b.right = std::max(b.right, x + 1);
      b.bottom = std::max(b.bottom, y + 1);
    }
  }
  return b;
}

// The glyph pixels of a text, drawn white on black with a clear brush.
std::vector<uint32_t> Ink(const std::string& text, const TFont& font, int width = 80,
                          int height = 40) {
  TDirectDrawSurface s(width, height, TPixelFormat::ForBitCount(32));
  TDirectDrawSurfaceCanvas& canvas = s.Canvas();
  canvas.Font = font;
  canvas.Font.Color = 0xFFFFFF;
  canvas.Brush.Style = TBrushStyle::bsClear;
  canvas.TextOut(2, 2, text);
  std::vector<uint32_t> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixels.push_back(s.GetPixel(x, y));
  }
  return pixels;
}

int InkCount(const std::vector<uint32_t>& pixels) {
  int n = 0;
  for (uint32_t p : pixels) n += p != 0;
  return n;
}

TFont MakeFont(const char* name, int size, bool bold = false) {
  TFont f;
  f.Name = name;
  f.Size = size;
  f.Bold = bold;
  return f;
}

class CanvasTextTest : public testing::TestWithParam<int> {};

// The panel's score line on a solid brush: the background box is the whole
// text cell, no more and no less, at every depth the game runs in.
TEST_P(CanvasTextTest, SolidBrushBoxIsTheTextCell) {
  const std::string texts[] = {"1250\x80", "Cheat mode Off", "Angle 270\xB0", "j", "W"};
  for (const TFont& font :
       {MakeFont("MS Sans Serif", 8), MakeFont("Verdana", 25), MakeFont("Verdana", 15, true)}) {
    for (const std::string& text : texts) {
      TDirectDrawSurface s(400, 80, TPixelFormat::ForBitCount(GetParam()));
      TDirectDrawSurfaceCanvas& canvas = s.Canvas();
      canvas.Font = font;
      canvas.Font.Color = 0xFFFFFF;
      canvas.Brush.SetColor(0x0000FF);
      canvas.TextOut(7, 5, text);
      const Box b = Changed(s, 0);
      const int w = canvas.TextWidth(text);
      const int h = canvas.TextHeight(text);
      ASSERT_GT(w, 0) << text;
      EXPECT_EQ(b.left, 7) << text;
      EXPECT_EQ(b.top, 5) << text;
      EXPECT_EQ(b.right, 7 + w) << text << " " << font.Name << " " << font.Size;
      EXPECT_EQ(b.bottom, 5 + h) << text << " " << font.Name << " " << font.Size;
      // The corners of the cell are background (brush), not ink.
      EXPECT_EQ(s.GetPixel(7, 5), s.NativeFromColor(0x0000FF));
      EXPECT_EQ(s.GetPixel(7 + w - 1, 5 + h - 1), s.NativeFromColor(0x0000FF));
    }
  }
}

TEST_P(CanvasTextTest, FontColourIsBBGGRR) {
  TDirectDrawSurface s(120, 40, TPixelFormat::ForBitCount(GetParam()));
  TDirectDrawSurfaceCanvas& canvas = s.Canvas();
  canvas.Font = MakeFont("Verdana", 25);
  canvas.Font.Color = 0x0000FF;
  canvas.Brush.Style = TBrushStyle::bsClear;
  canvas.TextOut(0, 0, "HIT");
  const uint32_t red = s.NativeFromColor(0x0000FF);
  int full = 0;
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) {
      const uint32_t rgb = s.RGBFromNative(s.GetPixel(x, y));
      if (GetParam() != 8) {
        EXPECT_EQ(rgb & 0x00FFFF, 0u) << x << "," << y;  // no green, no blue
      }
      full += s.GetPixel(x, y) == red;
    }
  }
  // The stems of "HIT" are fully covered.
  EXPECT_GT(full, 30);
}

INSTANTIATE_TEST_SUITE_P(Depths, CanvasTextTest, testing::Values(32, 24, 16, 8));

// The game's own letters come through the Windows-1250 conversion: each draws
// ink, and none is drawn as "?" or as the mark of an unknown character (0x81
// has no character in Windows-1250).
TEST(CanvasText, Cp1250LettersShowAsThemselves) {
  const TFont font = MakeFont("MS Sans Serif", 8);
  const std::vector<uint32_t> question = Ink("?", font);
  const std::vector<uint32_t> unknown = Ink("\x81", font);
  const struct {
    const char* name;
    std::string text;
  } letters[] = {{"euro", "\x80"},    {"degree", "\xB0"},  {"c caron", "\xE8"},
                 {"R caron", "\xD8"}, {"z caron", "\x9E"}, {"u ring", "\xF9"}};
  for (const auto& letter : letters) {
    const std::vector<uint32_t> ink = Ink(letter.text, font);
    EXPECT_GT(InkCount(ink), 3) << letter.name;
    EXPECT_NE(ink, question) << letter.name;
    EXPECT_NE(ink, unknown) << letter.name;
  }
  // The caron is drawn: "č" has more ink than "c".
  EXPECT_GT(InkCount(Ink("\xE8", font)), InkCount(Ink("c", font)));
}

TEST(CanvasText, ClearBrushTouchesOnlyGlyphPixels) {
  const TFont font = MakeFont("Verdana", 15);
  const std::string text = "Mise \x80 12";
  const std::vector<uint32_t> ink = Ink(text, font, 160, 40);

  TDirectDrawSurface s(160, 40, TPixelFormat::ForBitCount(32));
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) s.SetPixel(x, y, static_cast<uint32_t>(x * 1543 + y * 77));
  }
  TDirectDrawSurfaceCanvas& canvas = s.Canvas();
  canvas.Font = font;
  canvas.Font.Color = 0xFFFFFF;
  canvas.Brush.Color = 0x00FF00;
  canvas.Brush.Style = TBrushStyle::bsClear;
  canvas.TextOut(2, 2, text);
  int inked = 0;
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) {
      const uint32_t before = static_cast<uint32_t>(x * 1543 + y * 77);
      if (ink[static_cast<size_t>(y) * s.Width() + x] == 0) {
        EXPECT_EQ(s.GetPixel(x, y), before) << x << "," << y;
      } else {
        ++inked;
      }
    }
  }
  EXPECT_GT(inked, 50);
}

TEST(CanvasText, InkStaysInsideTheCell) {
  for (const char* text : {"gjpqy", "\xD8\xE8\x80", "Wyj\xB0"}) {
    TDirectDrawSurface s(200, 60, TPixelFormat::ForBitCount(32));
    TDirectDrawSurfaceCanvas& canvas = s.Canvas();
    canvas.Font = MakeFont("Verdana", 25);
    canvas.Font.Color = 0xFFFFFF;
    canvas.Brush.Style = TBrushStyle::bsClear;
    canvas.TextOut(10, 10, text);
    const Box b = Changed(s, 0);
    ASSERT_FALSE(b.Empty()) << text;
    EXPECT_GE(b.left, 10) << text;
    EXPECT_GE(b.top, 10) << text;
    EXPECT_LE(b.right, 10 + canvas.TextWidth(text)) << text;
    EXPECT_LE(b.bottom, 10 + canvas.TextHeight(text)) << text;
  }
}

// The underscore of the small font lies below its line; it still shows, and
// the solid box stays the height of the line.
TEST(CanvasText, InkBelowTheLineIsKept) {
  const TFont font = MakeFont("MS Sans Serif", 8);
  EXPECT_GT(InkCount(Ink("_", font)), 3);
  TDirectDrawSurface s(40, 30, TPixelFormat::ForBitCount(32));
  TDirectDrawSurfaceCanvas& canvas = s.Canvas();
  canvas.Font = font;
  canvas.Font.Color = 0xFFFFFF;
  canvas.Brush.SetColor(0x0000FF);
  canvas.TextOut(2, 2, "a_b");
  const int bottom = 2 + canvas.TextHeight("a_b");
  for (int x = 2; x < 2 + canvas.TextWidth("a_b"); ++x) {
    const uint32_t below = s.GetPixel(x, bottom);
    EXPECT_EQ((below >> 16) & 0xFF, below & 0xFF) << x;  // grey ink or black, never the red brush
  }
}

TEST(CanvasText, BoldIsWiderAndBiggerSizesAreBigger) {
  TDirectDrawSurface s(4, 4, TPixelFormat::ForBitCount(32));
  TDirectDrawSurfaceCanvas& canvas = s.Canvas();
  const std::string text = "Cheat mode On";
  canvas.Font = MakeFont("Verdana", 15);
  const int regular = canvas.TextWidth(text);
  const int regularHeight = canvas.TextHeight(text);
  canvas.Font.Bold = true;
  EXPECT_GT(canvas.TextWidth(text), regular);
  canvas.Font = MakeFont("Verdana", 25);
  EXPECT_GT(canvas.TextWidth(text), regular);
  EXPECT_GT(canvas.TextHeight(text), regularHeight);
  canvas.Font.Size = 8;
  EXPECT_LT(canvas.TextWidth(text), regular);
}

TEST(CanvasText, EmptyTextHasNoWidthAndDrawsNothing) {
  TDirectDrawSurface s(20, 20, TPixelFormat::ForBitCount(32));
  TDirectDrawSurfaceCanvas& canvas = s.Canvas();
  canvas.Brush.SetColor(0xFFFFFF);
  EXPECT_EQ(canvas.TextWidth(""), 0);
  EXPECT_GT(canvas.TextHeight(""), 0);
  canvas.TextOut(3, 3, "");
  EXPECT_TRUE(Changed(s, 0).Empty());
}

TEST(CanvasText, TextPartlyOffTheSurfaceIsClipped) {
  TDirectDrawSurface s(30, 12, TPixelFormat::ForBitCount(16));
  TDirectDrawSurfaceCanvas& canvas = s.Canvas();
  canvas.Font = MakeFont("Verdana", 25);
  canvas.Font.Color = 0xFFFFFF;
  canvas.Brush.SetColor(0xFF0000);
  for (auto [x, y] : {std::pair{-15, -20},
                      {20, 5},
                      {-500, 0},
                      {0, 500},
                      {INT_MIN, INT_MIN},
                      {INT_MAX, INT_MAX},
                      {INT_MAX - 5, 0}}) {
    canvas.TextOut(x, y, "Wg");
  }
  const uint32_t blue = s.NativeFromColor(0xFF0000);
  // The box drawn at (20, 5) reaches the bottom right corner.
  EXPECT_EQ(s.GetPixel(29, 11), blue);
}

TEST(CanvasText, MissingFamiliesFallBackToDejaVuSans) {
  EXPECT_FALSE(FindFontFamily("Zerant No Such Face", false).has_value());
  const auto dejavu = FindFontFamily("dejavu sans", false);
  ASSERT_TRUE(dejavu.has_value());
  EXPECT_NE(dejavu->Path.find("DejaVuSans"), std::string::npos);
  const TFontFile bold = FallbackFontFile(true);
  EXPECT_TRUE(bold.IsBold);

  TDirectDrawSurface s(4, 4, TPixelFormat::ForBitCount(32));
  TDirectDrawSurfaceCanvas& canvas = s.Canvas();
  canvas.Font = MakeFont("DejaVu Sans", 25);
  const int width = canvas.TextWidth("Konec mise");
  for (const char* name : {"Verdana", "MS Sans Serif", "Zerant No Such Face"}) {
    if (FindFontFamily(name, false)) continue;  // installed here: the real face is used
    if (StandInFamily(name) && FindFontFamily(*StandInFamily(name), false)) continue;
    canvas.Font.Name = name;
    EXPECT_EQ(canvas.TextWidth("Konec mise"), width) << name;
  }
}

TEST(CanvasText, ClassicDialogFontGetsANarrowerStandIn) {
  ASSERT_EQ(StandInFamily("ms sans serif"), std::optional<std::string>("Liberation Sans"));
  EXPECT_FALSE(StandInFamily("Verdana").has_value());
  if (FindFontFamily("MS Sans Serif", false) || !FindFontFamily("Liberation Sans", false)) {
    GTEST_SKIP() << "the real face is installed, or the stand-in is not";
  }
  TDirectDrawSurface s(4, 4, TPixelFormat::ForBitCount(32));
  TDirectDrawSurfaceCanvas& canvas = s.Canvas();
  canvas.Font = MakeFont("DejaVu Sans", 8);
  const int dejaVu = canvas.TextWidth("Cheat mode Off");
  canvas.Font.Name = "MS Sans Serif";
  // The panel's cheat line starts at x = 710 and must end inside the 800-pixel frame.
  EXPECT_LT(canvas.TextWidth("Cheat mode Off"), dejaVu);
  EXPECT_LE(710 + canvas.TextWidth("Cheat mode Off"), 800);
}

TEST(FontCache, PointsAt96DotsPerInchRoundLikeWindows) {
  EXPECT_EQ(TFontCache::PixelSize(8), 11);
  EXPECT_EQ(TFontCache::PixelSize(12), 16);
  EXPECT_EQ(TFontCache::PixelSize(15), 20);
  EXPECT_EQ(TFontCache::PixelSize(25), 33);
  EXPECT_EQ(TFontCache::PixelSize(0), 1);
}

// More texts than a font keeps: old ones are rendered again and still match.
TEST(FontCache, EvictedTextsRenderTheSame) {
  TFontCache cache;
  TFontFace* face = cache.Face("MS Sans Serif", 8, false);
  ASSERT_NE(face, nullptr);
  const TTextMask first = face->Render("FPS 60");
  for (int i = 0; i < 200; ++i) face->Render("Score " + std::to_string(i));
  const TTextMask again = face->Render("FPS 60");
  EXPECT_EQ(first.Width, again.Width);
  EXPECT_EQ(first.Alpha, again.Alpha);
  EXPECT_EQ(face->TextWidth("FPS 60"), first.Width);
  EXPECT_EQ(cache.Face("MS Sans Serif", 8, false), face);
}

// With no usable font the canvas writes nothing (it does not throw in the
// middle of a frame) and says once which file it looked for.
TEST(FontCache, NoUsableFontDrawsNothingAndSaysSoOnce) {
  const std::filesystem::path garbage =
      std::filesystem::path(testing::TempDir()) / "zerant_not_a_font.ttf";
  std::ofstream(garbage) << "this is not a font\n";
  for (const std::string& path :
       {std::string("/nonexistent/zerant/NoFont.ttf"), garbage.string()}) {
    TFontCache cache(TFontFile{path, 0, false});
    testing::internal::CaptureStderr();
    EXPECT_EQ(cache.Face("Zerant No Such Face", 8, false), nullptr);
    EXPECT_EQ(cache.Face("Zerant No Such Face", 25, false), nullptr);
    EXPECT_EQ(cache.Face("Zerant No Such Face", 8, false), nullptr);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(path), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  }
  std::filesystem::remove(garbage);
}

}  // namespace
}  // namespace zerant
