// A drawing surface in system memory: the back surface of the display and the
// surfaces the pictures are cut into.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/capacities.h"

namespace zerant {

// Canvas colours are written $BBGGRR: $0000FF is red, $FF0000 blue.
using TColor = uint32_t;

inline constexpr uint8_t ColorRed(TColor c) {
  return static_cast<uint8_t>(c & 0xFF);
}
inline constexpr uint8_t ColorGreen(TColor c) {
  return static_cast<uint8_t>((c >> 8) & 0xFF);
}
inline constexpr uint8_t ColorBlue(TColor c) {
  return static_cast<uint8_t>((c >> 16) & 0xFF);
}
inline constexpr TColor RGBColor(uint8_t r, uint8_t g, uint8_t b) {
  return static_cast<TColor>(r) | (static_cast<TColor>(g) << 8) | (static_cast<TColor>(b) << 16);
}

// Pixel layout of a surface. RGB formats are described by their channel
// masks; 8 bits per pixel is indexed into the fixed palette below.
struct TPixelFormat {
  int BitCount = 32;  // 8, 16, 24 or 32
  uint32_t RedMask = 0x00FF0000;
  uint32_t GreenMask = 0x0000FF00;
  uint32_t BlueMask = 0x000000FF;

  bool Indexed() const { return BitCount == 8; }
  int BytesPerPixel() const { return BitCount / 8; }

  // 8: indexed; 16: RGB 5-6-5; 24: packed B, G, R bytes; 32: XRGB.
  static TPixelFormat ForBitCount(int bitCount);
  friend bool operator==(const TPixelFormat&, const TPixelFormat&) = default;
};

// The fixed 256-colour palette of 8-bit surfaces (entries 0x00RRGGBB): index
// bits rrrgggbb, each channel spread over 0..255.
const std::array<uint32_t, 256>& FixedPalette();

class TDirectDrawSurfaceCanvas;

// A surface keeps its canvas, which the canvas code makes and deletes: the
// surface itself needs nothing of the text renderer, so pictures and the
// world use surfaces without it.
struct TCanvasDeleter {
  void (*Delete)(TDirectDrawSurfaceCanvas*) = nullptr;
  void operator()(TDirectDrawSurfaceCanvas* canvas) const { Delete(canvas); }
};

class TDirectDrawSurface {
 public:
  TDirectDrawSurface(int width, int height, const TPixelFormat& format);
  ~TDirectDrawSurface();
  TDirectDrawSurface(const TDirectDrawSurface&) = delete;
  TDirectDrawSurface& operator=(const TDirectDrawSurface&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Pitch() const { return pitch_; }  // bytes per row
  const TPixelFormat& Format() const { return format_; }
  // Pixels to write as the caller likes: the whole surface counts as drawn
  // (see Fill). Reading goes through the const ones, which count nothing.
  uint8_t* Bits() {
    MarkAllDrawn();
    return pixels_.get();
  }
  const uint8_t* Bits() const { return pixels_.get(); }
  uint8_t* Row(int y) {
    MarkAllDrawn();
    return pixels_.get() + static_cast<size_t>(y) * pitch_;
  }
  const uint8_t* Row(int y) const { return pixels_.get() + static_cast<size_t>(y) * pitch_; }

  // For the drawing code of the media layer, which says where it draws:
  // MarkDrawn a box first (left..right-1, top..bottom-1, inside the
  // surface; an empty one is no box), then write inside it through
  // DrawingRow and SetMarkedPixel, which count nothing themselves.
  void MarkDrawn(int left, int top, int right, int bottom) {
    if (plainKnown_) NoteDrawnBox(left, top, right, bottom);
  }
  uint8_t* DrawingRow(int y) { return pixels_.get() + static_cast<size_t>(y) * pitch_; }
  void SetMarkedPixel(int x, int y, uint32_t native);
  // Anything may have been drawn anywhere.
  void MarkAllDrawn() { plainKnown_ = false; }
  // What a Fill with the plain colour would write again, while only part
  // of the surface counts as drawn: boxes, and byte offsets of pixels.
  struct TDrawnBox {
    int Left, Top, Right, Bottom;
  };
  bool PartlyDrawn() const { return plainKnown_; }
  const std::vector<TDrawnBox>& DrawnBoxes() const { return drawnBoxes_; }
  const std::vector<size_t>& DrawnPixels() const { return drawnPixels_; }

  // The native pixel value of an RGB colour: each channel truncated to its top
  // bits (no rounding), or the palette index of an 8-bit surface. Pictures
  // and colour keys go through this same conversion.
  uint32_t NativeFromRGB(uint8_t r, uint8_t g, uint8_t b) const;
  uint32_t NativeFromColor(TColor color) const {
    return NativeFromRGB(ColorRed(color), ColorGreen(color), ColorBlue(color));
  }
  // The colour a native value shows as, 0x00RRGGBB (low bits of short
  // channels are zero: a 5-bit red r reads as r * 8).
  uint32_t RGBFromNative(uint32_t native) const;

  uint32_t GetPixel(int x, int y) const;         // native value; (x, y) must lie inside
  void SetPixel(int x, int y, uint32_t native);  // ignored outside the surface
  // The whole surface in one colour. Filled again with the same colour, only
  // what was drawn since is written: the flight's frame is cleared every
  // tick and most of it is still black.
  void Fill(uint32_t native);
  // Fills left..right-1, top..bottom-1, clipped to the surface, row by row.
  void FillRect(int64_t left, int64_t top, int64_t right, int64_t bottom, uint32_t native);
  // A box edged one pixel wide in edge and, unless inside is null, filled
  // with *inside within the edge; clipped, row by row in one pass.
  void FillFramedRect(int64_t left, int64_t top, int64_t right, int64_t bottom, uint32_t edge,
                      const uint32_t* inside);

  // Source colour key used when this surface is drawn with transparency.
  bool HasColorKey() const { return hasColorKey_; }
  uint32_t ColorKey() const { return colorKey_; }
  void SetColorKey(uint32_t native) {
    colorKey_ = native;
    hasColorKey_ = true;
  }

  // Copies a block of 0x00RRGGBB pixels into the surface at (dx, dy),
  // converting each to the native format; clipped to the surface.
  void CopyFromRGB(const uint32_t* src, int srcStridePixels, int width, int height, int dx, int dy);

  // Text and primitive drawing on this surface (created on first use).
  TDirectDrawSurfaceCanvas& Canvas();

 private:
  int width_;
  int height_;
  int pitch_;
  TPixelFormat format_;
  struct TFree {
    size_t Offset;  // of the first pixel in the block calloc gave
    void operator()(uint8_t* p) const;
  };
  // Zeroed by calloc: a large surface gets fresh pages that are zero
  // already, so nothing is written twice before the pixels come.
  std::unique_ptr<uint8_t[], TFree> pixels_;
  size_t size_ = 0;
  bool hasColorKey_ = false;
  uint32_t colorKey_ = 0;
  // Made by the canvas code on the first Canvas() and handed back to it.
  std::unique_ptr<TDirectDrawSurfaceCanvas, TCanvasDeleter> canvas_;

  void NoteDrawnBox(int left, int top, int right, int bottom);
  void FillAll(uint32_t native);
  void ClearDrawn();
  template <int kBytes>
  void ClearDrawnAs();
  // Outside drawnBoxes_ and drawnPixels_ every pixel is plainNative_, while
  // plainKnown_ holds (a fresh surface is all zero).
  bool plainKnown_ = true;
  uint32_t plainNative_ = 0;
  std::vector<TDrawnBox> drawnBoxes_;
  std::vector<size_t> drawnPixels_;  // byte offsets
};

}  // namespace zerant
