// A surface filled with the colour it was last filled with writes only what
// was drawn since: every way of drawing on a surface must say where it drew,
// or its pixels would outlive the next frame's clear. Each drawing path is
// drawn at places inside and past the edges, then the surface filled again
// must equal a surface filled whole.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "media/canvas/canvas.h"
#include "media/decode/picture.h"
#include "media/images/image_list.h"
#include "media/images/sprite_renderer.h"

namespace zerant {
namespace {

// Odd sizes, so rows are not a whole number of stores at any depth; kKey is the colour treated as
// see-through.
constexpr int kWidth = 61, kHeight = 47;
constexpr TColor kKey = 0xFF00FF;

// Bright random pixels with some of the key colour.
std::vector<uint32_t> RandomPicture(std::mt19937& rng, int w, int h, bool withKey) {
  // OR-ing 0x808080 sets the top bit of every channel and leaves the top byte clear, so each pixel
  // is bright; with the key, about one pixel in five is replaced by kKey.
  std::vector<uint32_t> p(static_cast<size_t>(w) * h);
  for (uint32_t& c : p) {
    c = (rng() & 0xFFFFFF) | 0x808080;
    if (withKey && rng() % 5 == 0) c = kKey;
    if (!withKey && c == kKey) c = 0xFF00FE;
  }
  return p;
}

// Pixels at which the surface is not all `plain`.
int PixelsOtherThan(const TDirectDrawSurface& s, uint32_t plain) {
  // Zero means the surface is plain everywhere, which is what every Fill check below requires.
  int count = 0;
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) count += s.GetPixel(x, y) != plain;
  }
  return count;
}

struct TPlace {
  int X, Y;
};

// The parameter is the bit count of both the test surfaces and the picture items.
class FillAfterDrawing : public testing::TestWithParam<int> {
 protected:
  // The keyed picture is 34 by 26, cut into 17 by 13 patterns, so patterns 0 to 3 exist; Restore
  // is called once both items are set up, before any drawing.
  void SetUp() override {
    format_ = TPixelFormat::ForBitCount(GetParam());
    items_.Initialize(format_);
    // Item 0: cells of 2 x 2 with see-through pixels; item 1: a picture
    // without any, drawn by the plain copy.
    TPictureCollectionItem& keyed = items_.Add();
    keyed.Picture().Assign(2 * 17, 2 * 13, RandomPicture(rng_, 2 * 17, 2 * 13, true));
    keyed.PatternWidth = 17;
    keyed.PatternHeight = 13;
    keyed.SetTransparentColor(kKey);
    TPictureCollectionItem& solid = items_.Add();
    solid.Picture().Assign(19, 11, RandomPicture(rng_, 19, 11, false));
    solid.SetTransparentColor(kKey);
    items_.Restore();
  }

  // Indexes follow the order of Add in SetUp: keyed first, solid second.
  TPictureCollectionItem& Keyed() { return items_[0]; }
  TPictureCollectionItem& Solid() { return items_[1]; }

  // A fixed seed makes the pictures and random positions the same on every run, so a failure
  // repeats.
  std::mt19937 rng_{2024};
  TPixelFormat format_;
  TPictureCollection items_{nullptr};
};

using TDraw = std::function<void(TDirectDrawSurface&, const TPlace&)>;
struct TPath {
  std::string Name;
  TDraw Draw;
};

TEST_P(FillAfterDrawing, EveryDrawingPathIsClearedByTheNextFill) {
  // Another format for the source: drawn through the colour conversion.
  const TPixelFormat other = TPixelFormat::ForBitCount(GetParam() == 32 ? 16 : 32);
  // A small keyed source whose key is set in its own native format, so drawing from it goes
  // through colour conversion.
  TDirectDrawSurface foreign(9, 7, other);
  {
    const std::vector<uint32_t> pixels = RandomPicture(rng_, 9, 7, true);
    foreign.CopyFromRGB(pixels.data(), 9, 9, 7, 0, 0);
    foreign.SetColorKey(foreign.NativeFromColor(kKey));
  }
  const std::vector<uint32_t> block = RandomPicture(rng_, 23, 9, false);

  // Each path draws with one kind of operation; a path that left pixels the next Fill did not
  // cover would fail the check below.
  const std::vector<TPath> paths = {
      {"SetPixel", [](TDirectDrawSurface& s,
                      const TPlace& p) { s.SetPixel(p.X, p.Y, s.NativeFromColor(0xFFFFFF)); }},
      {"FillRect",
       [](TDirectDrawSurface& s, const TPlace& p) {
         // Right and bottom are exclusive, so this is a 13 by 9 box.
         s.FillRect(p.X, p.Y, p.X + 13, p.Y + 9, s.NativeFromColor(0x3080F0));
       }},
      {"FillFramedRect filled",
       [](TDirectDrawSurface& s, const TPlace& p) {
         const uint32_t inside = s.NativeFromColor(0x0000FF);
         // With an inside colour the box is filled; the next path passes nullptr, so only its edge
         // is drawn.
         s.FillFramedRect(p.X, p.Y, p.X + 15, p.Y + 8, s.NativeFromColor(0xFFFFFF), &inside);
       }},
      {"FillFramedRect edge only",
       [](TDirectDrawSurface& s, const TPlace& p) {
         s.FillFramedRect(p.X, p.Y, p.X + 15, p.Y + 8, s.NativeFromColor(0xFFFFFF), nullptr);
       }},
      {"CopyFromRGB",
       [&block](TDirectDrawSurface& s, const TPlace& p) {
         // The block's stride and width are both 23, so its rows are packed.
         s.CopyFromRGB(block.data(), 23, 23, 9, p.X, p.Y);
       }},
      {"TextOut, solid brush",
       [](TDirectDrawSurface& s, const TPlace& p) {
         TDirectDrawSurfaceCanvas& canvas = s.Canvas();
         canvas.Brush.SetColor(0x0000FF);
         canvas.Font.Color = 0xFFFFFF;
         canvas.TextOut(p.X, p.Y, "Damage 42%");
       }},
      {"TextOut, clear brush",
       [](TDirectDrawSurface& s, const TPlace& p) {
         TDirectDrawSurfaceCanvas& canvas = s.Canvas();
         // A clear brush draws only the letters, with no background box.
         canvas.Brush.Style = TBrushStyle::bsClear;
         canvas.Font.Color = 0xFFFFFF;
         canvas.TextOut(p.X, p.Y, "Cheat mode On");
       }},
      {"Draw, keyed",
       [this](TDirectDrawSurface& s, const TPlace& p) { Keyed().Draw(s, p.X, p.Y, 3); }},
      {"Draw, plain copy",
       [this](TDirectDrawSurface& s, const TPlace& p) {
         // Turning transparency off makes Draw take the plain copy rather than the keyed one.
         Solid().Transparent = false;
         Solid().Draw(s, p.X, p.Y, 0);
       }},
      {"DrawAdditive",
       [this](TDirectDrawSurface& s, const TPlace& p) {
         Keyed().DrawAdditive(s, TRect{p.X, p.Y, p.X + 30, p.Y + 20}, 1, 255);
         Solid().DrawAdditive(s, TRect{p.X + 5, p.Y, p.X + 12, p.Y + 40}, 0, 135);
       }},
      {"DrawSubtractive",
       [this](TDirectDrawSurface& s, const TPlace& p) {
         Solid().DrawSubtractive(s, TRect{p.X, p.Y, p.X + 30, p.Y + 20}, 0, 255);
         Solid().DrawSubtractive(s, TRect{p.X, p.Y, p.X + 25, p.Y + 25}, 0, 200);
       }},
      {"DrawRotated",
       [this](TDirectDrawSurface& s, const TPlace& p) {
         Keyed().DrawRotated(s, p.X, p.Y, 17, 13, 2, 0.5, 0.5, 37);
       }},
      {"DrawRotated at another angle",
       [this](TDirectDrawSurface& s, const TPlace& p) {
         Keyed().DrawRotated(s, p.X, p.Y, 17, 13, 0, 0.5, 0.5, 100);
       }},
      {"DrawRotatedAdditive",
       [this](TDirectDrawSurface& s, const TPlace& p) {
         Keyed().DrawRotatedAdditive(s, p.X, p.Y, 34, 10, 1, 0.5, 0.5, 201, 180);
       }},
      {"DrawWaved",
       [this](TDirectDrawSurface& s, const TPlace& p) {
         Solid().DrawWaved(s, p.X, p.Y, 19, 30, 0, 6, 9, 40, 255);
         Keyed().DrawWaved(s, p.X, p.Y, 20, 12, 3, 4, 7, 10, 128);
       }},
      {"drawing from a surface of another format",
       [&foreign](TDirectDrawSurface& s, const TPlace& p) {
         // The whole 9 by 7 foreign source is stretched into an 18 by 7 box and added at full
         // strength.
         RenderRect(s, TSpriteSource{&foreign, {0, 0, 9, 7}, true},
                    TRect{p.X, p.Y, p.X + 18, p.Y + 7}, BlendFor(s, TBlendMode::Add, 255));
       }},
  };
  // Inside, past the top-left, past the bottom-right, past the bottom-left, past the top-right,
  // and at the origin.
  const TPlace places[] = {{20, 15},          {-5, -3},         {kWidth - 6, kHeight - 4},
                           {-7, kHeight - 5}, {kWidth - 9, -2}, {0, 0}};

  for (const TPath& path : paths) {
    int drawnPixels = 0;
    // A zero plain colour and a non-zero one, because the two fills take different ways.
    for (const TColor plainColor : {TColor{0}, TColor{0x503010}}) {
      TDirectDrawSurface surface(kWidth, kHeight, format_);
      const uint32_t plain = surface.NativeFromColor(plainColor);
      surface.Fill(plain);
      // Twice at every place: the kept drawings are made on the first.
      for (int round = 0; round < 2; ++round) {
        for (const TPlace& place : places) {
          path.Draw(surface, place);
          // Counted before the Fill, so the final check can prove the path drew something.
          drawnPixels += PixelsOtherThan(surface, plain);
          surface.Fill(plain);
          // After every single drawing the Fill must bring back a wholly plain surface.
          ASSERT_EQ(PixelsOtherThan(surface, plain), 0)
              << path.Name << " at " << place.X << "," << place.Y << ", " << GetParam()
              << " bits, on " << std::hex << plainColor;
        }
      }
    }
    EXPECT_GT(drawnPixels, 0) << path.Name << " drew nothing, so it tells nothing";
  }
}

// Goes beyond the numbers of boxes and pixels the surface records, and writes through raw row and
// bit pointers, which no drawing call reports; each Fill must still leave the surface plain.
TEST_P(FillAfterDrawing, AllTogetherAndMoreThanTheSurfaceRemembers) {
  TDirectDrawSurface surface(kWidth, kHeight, format_);
  const uint32_t plain = surface.NativeFromColor(0x102030);
  const uint32_t white = surface.NativeFromColor(0xFFFFFF);
  struct TCase {
    const char* Name;
    std::function<void()> Draw;
  };
  const TCase cases[] = {
      {"more boxes than remembered",
       [&] {
         // Five boxes more than kMaxDrawnBoxes, so the surface cannot record them all one by one.
         for (int i = 0; i < kMaxDrawnBoxes + 5; ++i) {
           const int x = static_cast<int>(rng_() % kWidth), y = static_cast<int>(rng_() % kHeight);
           surface.FillRect(x, y, x + 2, y + 1, white);
         }
       }},
      {"more pixels than remembered",
       [&] {
         for (int i = 0; i < kMaxDrawnPixels + 5; ++i) {
           surface.SetPixel(static_cast<int>(rng_() % kWidth), static_cast<int>(rng_() % kHeight),
                            white);
         }
       }},
      {"boxes, pixels and pictures mixed",
       [&] {
         for (int i = 0; i < 40; ++i) {
           const int x = static_cast<int>(rng_() % kWidth) - 8;
           const int y = static_cast<int>(rng_() % kHeight) - 6;
           surface.SetPixel(x + 10, y + 7, white);
           Keyed().DrawRotated(surface, x, y, 17, 13, i % 4, 0.5, 0.5, i * 7);
           surface.FillRect(x, y, x + 3, y + 3, white);
         }
       }},
      {"a row written through its pointer",
       [&] {
         uint8_t* row = surface.Row(kHeight / 2);
         // The whole pitch is written, padding included.
         for (int i = 0; i < surface.Pitch(); ++i) row[i] = 0x5A;
       }},
      {"every pixel written through the surface's bits",
       [&] {
         uint8_t* bits = surface.Bits();
         // Every byte of every row gets its index cut to 8 bits, so almost no pixel stays plain.
         for (int i = 0; i < surface.Pitch() * kHeight; ++i) bits[i] = static_cast<uint8_t>(i);
       }},
  };
  // Filled once up front; each case then starts plain because the previous case's Fill was
  // asserted.
  surface.Fill(plain);
  for (const TCase& c : cases) {
    c.Draw();
    // A case that changed nothing would pass vacuously, so it must first show drawn pixels.
    ASSERT_GT(PixelsOtherThan(surface, plain), 0) << c.Name;
    surface.Fill(plain);
    ASSERT_EQ(PixelsOtherThan(surface, plain), 0) << c.Name << ", " << GetParam() << " bits";
  }
}

// Filled with another colour, or a box filled over the whole surface, the
// surface is that colour everywhere, whatever was remembered before.
TEST_P(FillAfterDrawing, AnotherColourFillsEverything) {
  TDirectDrawSurface surface(kWidth, kHeight, format_);
  const uint32_t first = surface.NativeFromColor(0x000000);
  const uint32_t second = surface.NativeFromColor(0x80C0FF);
  const uint32_t third = surface.NativeFromColor(0x204060);
  surface.Fill(first);
  Keyed().Draw(surface, 3, 4, 0);
  surface.Fill(second);
  EXPECT_EQ(PixelsOtherThan(surface, second), 0);
  Solid().Draw(surface, 30, 20, 0);
  // A box larger than the surface on every side, clipped, covers it wholly.
  surface.FillRect(-4, -4, kWidth + 4, kHeight + 4, third);
  EXPECT_EQ(PixelsOtherThan(surface, third), 0);
  Keyed().DrawRotated(surface, 20, 20, 30, 30, 1, 0.5, 0.5, 64);
  // Filling with the colour just used over the whole surface must still clear the rotated drawing
  // made since.
  surface.Fill(third);
  EXPECT_EQ(PixelsOtherThan(surface, third), 0);
  surface.Fill(first);
  EXPECT_EQ(PixelsOtherThan(surface, first), 0);
}

// The clear writes each box row by 16-byte stores that end with the row's
// last pixel, over overlapping boxes and single pixels: it must stop there
// (the bytes up to the pitch and past the last row stay as they were).
TEST_P(FillAfterDrawing, ClearStaysInsideTheRows) {
  using TBox = TDirectDrawSurface::TDrawnBox;
  // Boxes and single pixels drawn in white on a surface of the given size before the clear.
  struct TCase {
    const char* Name;
    int Width, Height;
    std::vector<TBox> Boxes;
    std::vector<TPlace> Pixels;
  };
  const TCase cases[] = {
      {"boxes at both edges, overlapping, with pixels",
       kWidth,
       kHeight,
       {{0, 0, 3, 2}, {kWidth - 1, 0, kWidth, kHeight}, {5, 5, 30, 9}, {20, 7, 40, 12}},
       {{kWidth - 1, kHeight - 1}, {0, kHeight - 1}, {33, 20}}},
      {"rows of every short length at the right edge",
       23,
       17,
       {{23 - 1, 0, 23, 1},
        {23 - 2, 1, 23, 2},
        {23 - 3, 2, 23, 3},
        {23 - 5, 3, 23, 4},
        {23 - 6, 4, 23, 5},
        {23 - 11, 5, 23, 6},
        {23 - 16, 6, 23, 7},
        {0, 7, 23, 17}},
       {{22, 16}}},
      {"a wide surface, whole rows", 1037, 3, {{0, 0, 1037, 2}, {1000, 2, 1037, 3}}, {}},
      {"a surface one pixel wide", 1, 4, {{0, 1, 1, 3}}, {{0, 0}}},
  };
  for (const TCase& c : cases) {
    TDirectDrawSurface surface(c.Width, c.Height, format_);
    // Read-back goes through the const overloads of Row and Bits.
    const TDirectDrawSurface& reading = surface;
    const uint32_t plain = surface.NativeFromColor(0x503010);
    const uint32_t white = surface.NativeFromColor(0xFFFFFF);
    surface.Fill(plain);
    for (const TBox& b : c.Boxes) surface.FillRect(b.Left, b.Top, b.Right, b.Bottom, white);
    for (const TPlace& p : c.Pixels) surface.SetPixel(p.X, p.Y, white);
    // The surface must report that it was partly drawn, so the Fill that follows clears remembered
    // boxes and pixels.
    ASSERT_TRUE(surface.PartlyDrawn()) << c.Name;
    ASSERT_GT(PixelsOtherThan(surface, plain), 0) << c.Name;

    surface.Fill(plain);
    EXPECT_EQ(PixelsOtherThan(surface, plain), 0) << c.Name << ", " << GetParam() << " bits";
    // A plain colour other than zero is filled pixel by pixel: what lies
    // past a row's pixels is still the zero it was made with.
    const int rowBytes = c.Width * format_.BytesPerPixel();
    for (int y = 0; y < c.Height; ++y) {
      for (int i = rowBytes; i < surface.Pitch(); ++i) {
        ASSERT_EQ(reading.Row(y)[i], 0) << c.Name << ", row " << y << ", " << GetParam() << " bits";
      }
    }
    // kSurfaceTailBytes past the last row must also still be zero.
    const uint8_t* tail = reading.Bits() + static_cast<size_t>(surface.Pitch()) * c.Height;
    for (int i = 0; i < kSurfaceTailBytes; ++i) ASSERT_EQ(tail[i], 0) << c.Name;
  }
}

INSTANTIATE_TEST_SUITE_P(Depths, FillAfterDrawing, testing::Values(32, 24, 16, 8),
                         [](const testing::TestParamInfo<int>& info) {
                           // Names the instances 32Bits, 24Bits, 16Bits and 8Bits.
                           return std::to_string(info.param) + "Bits";
                         });

}  // namespace
}  // namespace zerant
