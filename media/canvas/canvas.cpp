#include "media/canvas/canvas.h"

#include <algorithm>
#include <utility>

#include "media/canvas/font_cache.h"

namespace zerant {

namespace {

uint8_t Mix(uint8_t ink, uint8_t under, uint32_t alpha) {
  return static_cast<uint8_t>((ink * alpha + under * (255 - alpha) + 127) / 255);
}

}  // namespace

TDirectDrawSurfaceCanvas::TDirectDrawSurfaceCanvas(TDirectDrawSurface& surface)
    : surface_(surface) {}

TDirectDrawSurfaceCanvas::~TDirectDrawSurfaceCanvas() = default;

TFontFace* TDirectDrawSurfaceCanvas::CurrentFace() {
  if (!fonts_) fonts_ = std::make_unique<TFontCache>();
  return fonts_->Face(Font.Name, Font.Size, Font.Bold);
}

void TDirectDrawSurfaceCanvas::FillSpan(int x1, int x2, int y, uint32_t native) {
  if (y < 0 || y >= surface_.Height()) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, surface_.Width());
  for (int x = x1; x < x2; ++x) surface_.SetPixel(x, y, native);
}

void TDirectDrawSurfaceCanvas::FillBox(int x1, int y1, int x2, int y2, uint32_t native) {
  y1 = std::max(y1, 0);
  y2 = std::min(y2, surface_.Height());
  for (int y = y1; y < y2; ++y) FillSpan(x1, x2, y, native);
}

void TDirectDrawSurfaceCanvas::TextOut(int x, int y, const std::string& text) {
  TFontFace* face = CurrentFace();
  if (face == nullptr) return;
  const TTextMask& mask = face->Render(text);
  if (Brush.Style == TBrushStyle::bsSolid) {
    FillBox(x, y, x + mask.Width, y + mask.Height, surface_.NativeFromColor(Brush.Color));
  }
  const uint8_t red = ColorRed(Font.Color);
  const uint8_t green = ColorGreen(Font.Color);
  const uint8_t blue = ColorBlue(Font.Color);
  const uint32_t ink = surface_.NativeFromRGB(red, green, blue);
  const int top = std::max(0, -y);
  const int bottom = std::min(mask.Height, surface_.Height() - y);
  const int left = std::max(0, -x);
  const int right = std::min(mask.Width, surface_.Width() - x);
  for (int row = top; row < bottom; ++row) {
    const uint8_t* coverage = mask.Alpha.data() + static_cast<size_t>(row) * mask.Width;
    for (int col = left; col < right; ++col) {
      const uint32_t alpha = coverage[col];
      if (alpha == 0) continue;
      if (alpha == 255) {
        surface_.SetPixel(x + col, y + row, ink);
        continue;
      }
      const uint32_t under = surface_.RGBFromNative(surface_.GetPixel(x + col, y + row));
      surface_.SetPixel(x + col, y + row,
                        surface_.NativeFromRGB(Mix(red, static_cast<uint8_t>(under >> 16), alpha),
                                               Mix(green, static_cast<uint8_t>(under >> 8), alpha),
                                               Mix(blue, static_cast<uint8_t>(under), alpha)));
    }
  }
}

int TDirectDrawSurfaceCanvas::TextWidth(const std::string& text) {
  TFontFace* face = CurrentFace();
  return face == nullptr ? 0 : face->TextWidth(text);
}

int TDirectDrawSurfaceCanvas::TextHeight(const std::string& /*text*/) {
  // One line: every text of a font is as high as its line.
  TFontFace* face = CurrentFace();
  return face == nullptr ? 0 : face->LineHeight();
}

void TDirectDrawSurfaceCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (x1 == x2 || y1 == y2) return;
  if (Brush.Style == TBrushStyle::bsSolid) {
    FillBox(x1 + 1, y1 + 1, x2 - 1, y2 - 1, surface_.NativeFromColor(Brush.Color));
  }
  const uint32_t pen = surface_.NativeFromColor(Pen.Color);
  FillSpan(x1, x2, y1, pen);
  FillSpan(x1, x2, y2 - 1, pen);
  FillBox(x1, y1 + 1, x1 + 1, y2 - 1, pen);
  FillBox(x2 - 1, y1 + 1, x2, y2 - 1, pen);
}

void TDirectDrawSurfaceCanvas::SetPixel(int x, int y, TColor color) {
  surface_.SetPixel(x, y, surface_.NativeFromColor(color));
}

void TDirectDrawSurfaceCanvas::Release() {
  // The surface lives in system memory and is never locked by the canvas, so
  // there is nothing to give back; fonts and kept texts stay for the next run.
}

}  // namespace zerant
