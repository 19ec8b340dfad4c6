// Pixel formats the sprite renderer knows by heart, and the per-channel blend
// formulas every drawing path must agree with to the bit.
#pragma once

#include <cstdint>
#include <cstring>

#include "media/display/surface.h"

namespace zerant {

enum class TBlendMode { Copy, Add, ScaledAdd, Subtract, ScaledSubtract, Blend };
inline constexpr int kBlendModeCount = 6;

// The formats with a specialised pixel loop; anything else goes through the
// surface's own colour conversion one pixel at a time.
enum class TFormatKind { XRGB32, RGB24, RGB565, Indexed8, Other };
inline constexpr int kFormatKindCount = 4;

TFormatKind FormatKind(const TPixelFormat& format);

// One channel of a blend, all values 0..255. Blue differs from red and green
// in the blend mode: kept, the blue channel rounds toward minus infinity of
// the difference while red and green scale both terms.
template <TBlendMode M, bool Blue>
inline int BlendChannel(int s, int d, int a) {
  int v;
  if constexpr (M == TBlendMode::Copy) {
    v = s;
  } else if constexpr (M == TBlendMode::Add) {
    v = s + d;
  } else if constexpr (M == TBlendMode::ScaledAdd) {
    v = ((s * a) >> 8) + d;
  } else if constexpr (M == TBlendMode::Subtract) {
    v = d - s;
  } else if constexpr (M == TBlendMode::ScaledSubtract) {
    v = d - ((s * a) >> 8);
  } else if constexpr (Blue) {
    v = d + (((s - d) * a) >> 8);  // arithmetic shift: floor of the division
  } else {
    v = (s * a + d * (255 - a)) >> 8;
  }
  return v < 0 ? 0 : (v > 255 ? 255 : v);
}

// 32-bit XRGB: the top byte carries no colour and is written as 0.
struct TFormatXRGB32 {
  static constexpr int kBytes = 4;
  static constexpr uint32_t kColorMask = 0x00FFFFFF;
  static uint32_t Load(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
  }
  static void Store(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }
  static void Unpack(uint32_t v, int& r, int& g, int& b) {
    r = static_cast<int>((v >> 16) & 0xFF);
    g = static_cast<int>((v >> 8) & 0xFF);
    b = static_cast<int>(v & 0xFF);
  }
  static uint32_t Pack(int r, int g, int b) {
    return (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) |
           static_cast<uint32_t>(b);
  }
};

// 24-bit: blue, green, red bytes.
struct TFormatRGB24 {
  static constexpr int kBytes = 3;
  static constexpr uint32_t kColorMask = 0x00FFFFFF;
  static uint32_t Load(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16);
  }
  static void Store(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
  }
  static void Unpack(uint32_t v, int& r, int& g, int& b) { TFormatXRGB32::Unpack(v, r, g, b); }
  static uint32_t Pack(int r, int g, int b) { return TFormatXRGB32::Pack(r, g, b); }
};

// 16-bit 5-6-5: a channel's top bit becomes bit 7, its low bits read as zero;
// packing keeps the top bits (truncation).
struct TFormatRGB565 {
  static constexpr int kBytes = 2;
  static constexpr uint32_t kColorMask = 0xFFFF;
  static uint32_t Load(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8);
  }
  static void Store(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
  }
  static void Unpack(uint32_t v, int& r, int& g, int& b) {
    r = static_cast<int>((v >> 8) & 0xF8);
    g = static_cast<int>((v >> 3) & 0xFC);
    b = static_cast<int>((v << 3) & 0xF8);
  }
  static uint32_t Pack(int r, int g, int b) {
    return (static_cast<uint32_t>(r >> 3) << 11) | (static_cast<uint32_t>(g >> 2) << 5) |
           static_cast<uint32_t>(b >> 3);
  }
};

// 8-bit indexed: drawn by copying the index only.
struct TFormatIndexed8 {
  static constexpr int kBytes = 1;
  static constexpr uint32_t kColorMask = 0xFF;
  static uint32_t Load(const uint8_t* p) { return p[0]; }
  static void Store(uint8_t* p, uint32_t v) { p[0] = static_cast<uint8_t>(v); }
};

}  // namespace zerant
