#include "media/canvas/ink_blend.h"

#include <algorithm>
#include <cstring>

namespace zerant {

namespace {

// (ink * alpha + under * (255 - alpha) + 127) div 255, by the shift form
// that is exact for every value the sum can take: no division, and no
// branch, so the row loops below vectorize. alpha 0 gives under, 255 ink.
inline uint32_t MixChannel(uint32_t ink, uint32_t under, uint32_t alpha) {
  const uint32_t t = ink * alpha + under * (255 - alpha) + 128;
  return (t + (t >> 8)) >> 8;
}

uint8_t Mix(uint8_t ink, uint8_t under, uint32_t alpha) {
  return static_cast<uint8_t>(MixChannel(ink, under, alpha));
}

// The part of the mask that lies on the surface, in mask coordinates.
struct TClip {
  int Left, Top, Right, Bottom;
};

TClip ClipMask(const TDirectDrawSurface& surface, const TTextMask& mask, int x, int y) {
  // In 64 bits, so that a text placed far off the surface cannot overflow.
  const int64_t left = std::max<int64_t>(0, -int64_t{x});
  const int64_t top = std::max<int64_t>(0, -int64_t{y});
  const int64_t right = std::min<int64_t>(mask.Width, int64_t{surface.Width()} - x);
  const int64_t bottom = std::min<int64_t>(mask.Height, int64_t{surface.Height()} - y);
  if (left >= right || top >= bottom) return {0, 0, 0, 0};
  return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
          static_cast<int>(bottom)};
}

// The surface's box under the clipped mask, marked drawn before the ink
// goes on.
void MarkInk(TDirectDrawSurface& surface, const TClip& clip, int x, int y) {
  surface.MarkDrawn(x + clip.Left, y + clip.Top, x + clip.Right, y + clip.Bottom);
}

// 32-bit XRGB: channels are whole bytes.
struct TXrgb {
  using Pixel = uint32_t;
  static Pixel Pack(uint32_t r, uint32_t g, uint32_t b) { return (r << 16) | (g << 8) | b; }
  static uint32_t Red(Pixel p) { return (p >> 16) & 0xFF; }
  static uint32_t Green(Pixel p) { return (p >> 8) & 0xFF; }
  static uint32_t Blue(Pixel p) { return p & 0xFF; }
  // Where there is no ink the pixel stays as it was, its unused byte too.
  static Pixel Finish(Pixel mixed, Pixel under, uint32_t alpha) {
    return mixed | ((0u - static_cast<uint32_t>(alpha == 0)) & under & 0xFF000000u);
  }
};

// 24-bit: the three bytes blue, green, red; no unused bits.
struct TRgb24 {
  struct Pixel {
    uint8_t B, G, R;
  };
  static Pixel Pack(uint32_t r, uint32_t g, uint32_t b) {
    return {static_cast<uint8_t>(b), static_cast<uint8_t>(g), static_cast<uint8_t>(r)};
  }
  static uint32_t Red(Pixel p) { return p.R; }
  static uint32_t Green(Pixel p) { return p.G; }
  static uint32_t Blue(Pixel p) { return p.B; }
  static Pixel Finish(Pixel mixed, Pixel, uint32_t) { return mixed; }
};

// 16-bit 5-6-5: channels read back with their low bits zero, as the surface
// itself converts them.
struct TRgb565 {
  using Pixel = uint16_t;
  static Pixel Pack(uint32_t r, uint32_t g, uint32_t b) {
    return static_cast<Pixel>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
  }
  static uint32_t Red(Pixel p) { return ((p >> 11) & 0x1Fu) << 3; }
  static uint32_t Green(Pixel p) { return ((p >> 5) & 0x3Fu) << 2; }
  static uint32_t Blue(Pixel p) { return (p & 0x1Fu) << 3; }
  static Pixel Finish(Pixel mixed, Pixel, uint32_t) { return mixed; }  // every bit is colour
};

// Every pixel under the mask is mixed, a coverage of 0 giving back the
// pixel as it was: a loop without branches that the compiler vectorizes.
// Eight pixels without ink at all (most of a text's box) are skipped.
template <class Format>
void BlendRows(TDirectDrawSurface& surface, const TTextMask& mask, int x, int y, TColor color) {
  using Pixel = typename Format::Pixel;
  const uint32_t red = ColorRed(color);
  const uint32_t green = ColorGreen(color);
  const uint32_t blue = ColorBlue(color);
  const TClip clip = ClipMask(surface, mask, x, y);
  MarkInk(surface, clip, x, y);
  const auto mix = [red, green, blue](uint8_t* pixel, uint32_t alpha) {
    Pixel under;
    std::memcpy(&under, pixel, sizeof(Pixel));
    const Pixel out = Format::Finish(Format::Pack(MixChannel(red, Format::Red(under), alpha),
                                                  MixChannel(green, Format::Green(under), alpha),
                                                  MixChannel(blue, Format::Blue(under), alpha)),
                                     under, alpha);
    std::memcpy(pixel, &out, sizeof(Pixel));
  };
  for (int row = clip.Top; row < clip.Bottom; ++row) {
    const uint8_t* coverage = mask.Alpha.data() + static_cast<size_t>(row) * mask.Width;
    // x + col lies on the surface; x alone may lie left of it, so the row
    // pointer is never moved by x by itself.
    uint8_t* line = surface.DrawingRow(y + row);
    int col = clip.Left;
    for (; col + 8 <= clip.Right; col += 8) {
      uint64_t eight;
      std::memcpy(&eight, coverage + col, 8);
      if (eight == 0) continue;
      for (int i = 0; i < 8; ++i) {
        mix(line + static_cast<size_t>(x + col + i) * sizeof(Pixel), coverage[col + i]);
      }
    }
    for (; col < clip.Right; ++col) {
      mix(line + static_cast<size_t>(x + col) * sizeof(Pixel), coverage[col]);
    }
  }
}

}  // namespace

void BlendInkAnyFormat(TDirectDrawSurface& surface, const TTextMask& mask, int x, int y,
                       TColor color) {
  const uint8_t red = ColorRed(color);
  const uint8_t green = ColorGreen(color);
  const uint8_t blue = ColorBlue(color);
  const uint32_t ink = surface.NativeFromRGB(red, green, blue);
  const TClip clip = ClipMask(surface, mask, x, y);
  MarkInk(surface, clip, x, y);
  for (int row = clip.Top; row < clip.Bottom; ++row) {
    const uint8_t* coverage = mask.Alpha.data() + static_cast<size_t>(row) * mask.Width;
    for (int col = clip.Left; col < clip.Right; ++col) {
      const uint32_t alpha = coverage[col];
      if (alpha == 0) continue;
      uint32_t out = ink;
      if (alpha != 255) {
        const uint32_t under = surface.RGBFromNative(surface.GetPixel(x + col, y + row));
        out = surface.NativeFromRGB(Mix(red, static_cast<uint8_t>(under >> 16), alpha),
                                    Mix(green, static_cast<uint8_t>(under >> 8), alpha),
                                    Mix(blue, static_cast<uint8_t>(under), alpha));
      }
      surface.SetMarkedPixel(x + col, y + row, out);
    }
  }
}

void BlendInk(TDirectDrawSurface& surface, const TTextMask& mask, int x, int y, TColor color) {
  const TPixelFormat& format = surface.Format();
  if (format == TPixelFormat::ForBitCount(32)) {
    BlendRows<TXrgb>(surface, mask, x, y, color);
  } else if (format == TPixelFormat::ForBitCount(16)) {
    BlendRows<TRgb565>(surface, mask, x, y, color);
  } else if (format == TPixelFormat::ForBitCount(24)) {
    BlendRows<TRgb24>(surface, mask, x, y, color);
  } else {
    BlendInkAnyFormat(surface, mask, x, y, color);
  }
}

}  // namespace zerant
