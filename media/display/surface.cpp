#include "media/display/surface.h"

#include <algorithm>
#include <cstring>

#include "media/canvas/canvas.h"

namespace zerant {

namespace {

// Moves an 8-bit channel value into a mask, keeping only its top bits.
uint32_t PackChannel(uint8_t value, uint32_t mask) {
  if (mask == 0) return 0;
  const int shift = __builtin_ctz(mask);
  const int bits = __builtin_popcount(mask);
  return (static_cast<uint32_t>(value >> (8 - bits)) << shift) & mask;
}

// The channel's bits moved so that its top bit becomes bit 7.
uint8_t UnpackChannel(uint32_t pixel, uint32_t mask) {
  if (mask == 0) return 0;
  const int shift = __builtin_ctz(mask);
  const int bits = __builtin_popcount(mask);
  return static_cast<uint8_t>(((pixel & mask) >> shift) << (8 - bits));
}

}  // namespace

TPixelFormat TPixelFormat::ForBitCount(int bitCount) {
  switch (bitCount) {
    case 8:
      return {8, 0, 0, 0};
    case 16:
      return {16, 0xF800, 0x07E0, 0x001F};
    case 24:
      return {24, 0xFF0000, 0x00FF00, 0x0000FF};
    default:
      return {32, 0xFF0000, 0x00FF00, 0x0000FF};
  }
}

const std::array<uint32_t, 256>& FixedPalette() {
  static const std::array<uint32_t, 256> palette = [] {
    std::array<uint32_t, 256> p{};
    for (int i = 0; i < 256; ++i) {
      const uint32_t r = ((i >> 5) & 7) * 255 / 7;
      const uint32_t g = ((i >> 2) & 7) * 255 / 7;
      const uint32_t b = (i & 3) * 255 / 3;
      p[i] = (r << 16) | (g << 8) | b;
    }
    return p;
  }();
  return palette;
}

TDirectDrawSurface::TDirectDrawSurface(int width, int height, const TPixelFormat& format)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pitch_(((std::max(width, 0) * format.BytesPerPixel()) + 3) & ~3),
      format_(format),
      pixels_(static_cast<size_t>(pitch_) * height_, 0) {}

TDirectDrawSurface::~TDirectDrawSurface() = default;

uint32_t TDirectDrawSurface::NativeFromRGB(uint8_t r, uint8_t g, uint8_t b) const {
  if (format_.Indexed()) {
    return static_cast<uint32_t>((r & 0xE0) | ((g >> 3) & 0x1C) | (b >> 6));
  }
  return PackChannel(r, format_.RedMask) | PackChannel(g, format_.GreenMask) |
         PackChannel(b, format_.BlueMask);
}

uint32_t TDirectDrawSurface::RGBFromNative(uint32_t native) const {
  if (format_.Indexed()) return FixedPalette()[native & 0xFF];
  return (static_cast<uint32_t>(UnpackChannel(native, format_.RedMask)) << 16) |
         (static_cast<uint32_t>(UnpackChannel(native, format_.GreenMask)) << 8) |
         UnpackChannel(native, format_.BlueMask);
}

uint32_t TDirectDrawSurface::GetPixel(int x, int y) const {
  const uint8_t* p = Row(y) + static_cast<size_t>(x) * format_.BytesPerPixel();
  switch (format_.BitCount) {
    case 8:
      return p[0];
    case 16:
      return static_cast<uint32_t>(p[0] | (p[1] << 8));
    case 24:
      return static_cast<uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16));
    default: {
      uint32_t v;
      std::memcpy(&v, p, 4);
      return v;
    }
  }
}

void TDirectDrawSurface::SetPixel(int x, int y, uint32_t native) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = Row(y) + static_cast<size_t>(x) * format_.BytesPerPixel();
  switch (format_.BitCount) {
    case 8:
      p[0] = static_cast<uint8_t>(native);
      break;
    case 16:
      p[0] = static_cast<uint8_t>(native);
      p[1] = static_cast<uint8_t>(native >> 8);
      break;
    case 24:
      p[0] = static_cast<uint8_t>(native);
      p[1] = static_cast<uint8_t>(native >> 8);
      p[2] = static_cast<uint8_t>(native >> 16);
      break;
    default:
      std::memcpy(p, &native, 4);
      break;
  }
}

void TDirectDrawSurface::Fill(uint32_t native) {
  if (pixels_.empty()) return;
  if (native == 0) {
    std::fill(pixels_.begin(), pixels_.end(), uint8_t{0});
    return;
  }
  for (int x = 0; x < width_; ++x) SetPixel(x, 0, native);
  const size_t rowBytes = static_cast<size_t>(width_) * format_.BytesPerPixel();
  for (int y = 1; y < height_; ++y) std::memcpy(Row(y), Row(0), rowBytes);
}

void TDirectDrawSurface::CopyFromRGB(const uint32_t* src, int srcStridePixels, int width,
                                     int height, int dx, int dy) {
  for (int y = 0; y < height; ++y) {
    const int ty = dy + y;
    if (ty < 0 || ty >= height_) continue;
    const uint32_t* row = src + static_cast<size_t>(y) * srcStridePixels;
    for (int x = 0; x < width; ++x) {
      const int tx = dx + x;
      if (tx < 0 || tx >= width_) continue;
      const uint32_t c = row[x];
      SetPixel(tx, ty,
               NativeFromRGB(static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8),
                             static_cast<uint8_t>(c)));
    }
  }
}

TDirectDrawSurfaceCanvas& TDirectDrawSurface::Canvas() {
  if (!canvas_) canvas_ = std::make_unique<TDirectDrawSurfaceCanvas>(*this);
  return *canvas_;
}

}  // namespace zerant
