#include "media/canvas/ink_blend.h"

#include <algorithm>
#include <cstring>

namespace zerant {

namespace {

uint8_t Mix(uint8_t ink, uint8_t under, uint32_t alpha) {
  return static_cast<uint8_t>((ink * alpha + under * (255 - alpha) + 127) / 255);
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

// 32-bit XRGB: channels are whole bytes.
struct TXrgb {
  using Pixel = uint32_t;
  static Pixel Pack(uint8_t r, uint8_t g, uint8_t b) {
    return (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | b;
  }
  static uint8_t Red(Pixel p) { return static_cast<uint8_t>(p >> 16); }
  static uint8_t Green(Pixel p) { return static_cast<uint8_t>(p >> 8); }
  static uint8_t Blue(Pixel p) { return static_cast<uint8_t>(p); }
};

// 16-bit 5-6-5: channels read back with their low bits zero, as the surface
// itself converts them.
struct TRgb565 {
  using Pixel = uint16_t;
  static Pixel Pack(uint8_t r, uint8_t g, uint8_t b) {
    return static_cast<Pixel>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
  }
  static uint8_t Red(Pixel p) { return static_cast<uint8_t>(((p >> 11) & 0x1F) << 3); }
  static uint8_t Green(Pixel p) { return static_cast<uint8_t>(((p >> 5) & 0x3F) << 2); }
  static uint8_t Blue(Pixel p) { return static_cast<uint8_t>((p & 0x1F) << 3); }
};

template <class Format>
void BlendRows(TDirectDrawSurface& surface, const TTextMask& mask, int x, int y, TColor color) {
  using Pixel = typename Format::Pixel;
  const uint8_t red = ColorRed(color);
  const uint8_t green = ColorGreen(color);
  const uint8_t blue = ColorBlue(color);
  const Pixel ink = Format::Pack(red, green, blue);
  const TClip clip = ClipMask(surface, mask, x, y);
  for (int row = clip.Top; row < clip.Bottom; ++row) {
    const uint8_t* coverage = mask.Alpha.data() + static_cast<size_t>(row) * mask.Width;
    uint8_t* line = surface.Row(y + row);
    for (int col = clip.Left; col < clip.Right; ++col) {
      const uint32_t alpha = coverage[col];
      if (alpha == 0) continue;
      // x + col lies on the surface; x alone may lie left of it, so the row
      // pointer is never moved by x by itself.
      uint8_t* pixel = line + static_cast<size_t>(x + col) * sizeof(Pixel);
      Pixel out = ink;
      if (alpha != 255) {
        Pixel under;
        std::memcpy(&under, pixel, sizeof(Pixel));
        out = Format::Pack(Mix(red, Format::Red(under), alpha),
                           Mix(green, Format::Green(under), alpha),
                           Mix(blue, Format::Blue(under), alpha));
      }
      std::memcpy(pixel, &out, sizeof(Pixel));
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
      surface.SetPixel(x + col, y + row, out);
    }
  }
}

void BlendInk(TDirectDrawSurface& surface, const TTextMask& mask, int x, int y, TColor color) {
  const TPixelFormat& format = surface.Format();
  if (format == TPixelFormat::ForBitCount(32)) {
    BlendRows<TXrgb>(surface, mask, x, y, color);
  } else if (format == TPixelFormat::ForBitCount(16)) {
    BlendRows<TRgb565>(surface, mask, x, y, color);
  } else {
    BlendInkAnyFormat(surface, mask, x, y, color);
  }
}

}  // namespace zerant
