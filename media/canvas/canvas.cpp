#include "media/canvas/canvas.h"

#include <algorithm>
#include <utility>

#include "media/canvas/font_cache.h"
#include "media/canvas/ink_blend.h"
#include "media/images/image_list.h"

namespace zerant {

TDirectDrawSurfaceCanvas::TDirectDrawSurfaceCanvas(TDirectDrawSurface& surface)
    : surface_(surface) {}

TDirectDrawSurfaceCanvas::~TDirectDrawSurfaceCanvas() = default;

// Here rather than with the surface: a surface only ever asked for its
// pixels never brings the text renderer in.
TDirectDrawSurfaceCanvas& TDirectDrawSurface::Canvas() {
  if (!canvas_) {
    canvas_ = std::unique_ptr<TDirectDrawSurfaceCanvas, TCanvasDeleter>(
        new TDirectDrawSurfaceCanvas(*this),
        TCanvasDeleter{[](TDirectDrawSurfaceCanvas* canvas) { delete canvas; }});
  }
  return *canvas_;
}

TFontFace* TDirectDrawSurfaceCanvas::CurrentFace() {
  if (!fonts_) fonts_ = std::make_unique<TFontCache>();
  return fonts_->Face(Font.Name, Font.Size, Font.Bold);
}

void TDirectDrawSurfaceCanvas::FillBox(int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                                       uint32_t native) {
  surface_.FillRect(x1, y1, x2, y2, native);
}

void TDirectDrawSurfaceCanvas::TextOut(int x, int y, const std::string& text) {
  TFontFace* face = CurrentFace();
  if (face == nullptr) return;
  const TTextMask& mask = face->Render(text);
  if (Brush.Style == TBrushStyle::bsSolid) {
    FillBox(x, y, int64_t{x} + mask.Width, int64_t{y} + face->LineHeight(),
            surface_.NativeFromColor(Brush.Color));
  }
  BlendInk(surface_, mask, x, y, Font.Color);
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
  // The brush inside, the pen on the one-pixel edge, in one pass.
  const uint32_t brush = surface_.NativeFromColor(Brush.Color);
  surface_.FillFramedRect(x1, y1, x2, y2, surface_.NativeFromColor(Pen.Color),
                          Brush.Style == TBrushStyle::bsSolid ? &brush : nullptr);
}

void TDirectDrawSurfaceCanvas::Rectangle(const TRect& r) {
  Rectangle(r.Left, r.Top, r.Right, r.Bottom);
}

void TDirectDrawSurfaceCanvas::SetPixel(int x, int y, TColor color) {
  // The star field sets up to a thousand pixels of one colour per frame.
  if (!pixelColorValid_ || color != pixelColor_) {
    pixelColor_ = color;
    pixelNative_ = surface_.NativeFromColor(color);
    pixelColorValid_ = true;
  }
  surface_.SetPixel(x, y, pixelNative_);
}

void TDirectDrawSurfaceCanvas::Release() {
  // The surface lives in system memory and is never locked by the canvas, so
  // there is nothing to give back; fonts and kept texts stay for the next run.
}

int MeasureTextWidth(const std::string& fontName, int size, const std::string& text) {
  TDirectDrawSurface scratch(1, 1, TPixelFormat::ForBitCount(32));
  TDirectDrawSurfaceCanvas& canvas = scratch.Canvas();
  canvas.Font.Name = fontName;
  canvas.Font.Size = size;
  const int width = canvas.TextWidth(text);
  canvas.Release();
  return width;
}

}  // namespace zerant
