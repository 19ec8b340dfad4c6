// Text and primitive drawing on a surface, as the screens use it: fonts by
// name and size, a brush for fills and text backgrounds, a pen for outlines.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "media/display/surface.h"

namespace zerant {

struct TFont {
  std::string Name = "MS Sans Serif";
  int Size = 8;      // points at 96 dots per inch
  TColor Color = 0;  // $BBGGRR
  bool Bold = false;
};

enum class TBrushStyle { bsSolid, bsClear };

// Assigning Color alone leaves Style as it is: the drawing code sets both
// where a solid fill is wanted (SetColor does the two in one step).
struct TBrush {
  TColor Color = 0xFFFFFF;
  TBrushStyle Style = TBrushStyle::bsSolid;

  void SetColor(TColor color) {
    Color = color;
    Style = TBrushStyle::bsSolid;
  }
};

struct TPen {
  TColor Color = 0;
};

class TFontCache;
class TFontFace;
struct TRect;

// Text is antialiased: each glyph pixel is mixed into the surface by its
// coverage. (x, y) of TextOut is the top left of the text cell, which is
// TextWidth wide and TextHeight high; with a solid brush the whole cell is
// filled with the brush colour first, with a clear brush only ink is drawn.
class TDirectDrawSurfaceCanvas {
 public:
  explicit TDirectDrawSurfaceCanvas(TDirectDrawSurface& surface);
  ~TDirectDrawSurfaceCanvas();

  TFont Font;
  TBrush Brush;
  TPen Pen;

  // Texts are Windows-1250 bytes.
  void TextOut(int x, int y, const std::string& text);
  int TextWidth(const std::string& text);
  int TextHeight(const std::string& text);
  // Filled with the brush (unless clear), outlined with the pen one pixel
  // wide; the right and bottom edges are not drawn, so the rectangle covers
  // x1..x2-1, y1..y2-1. Swapped corners are put in order first.
  void Rectangle(int x1, int y1, int x2, int y2);
  void Rectangle(const TRect& r);
  void SetPixel(int x, int y, TColor color);
  // Gives the surface back after a block of drawing.
  void Release();

 private:
  TFontFace* CurrentFace();
  // Fills x1..x2-1, y1..y2-1 clipped to the surface.
  void FillBox(int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint32_t native);

  TDirectDrawSurface& surface_;
  // Opened on the first text, so a canvas that only sets pixels never starts
  // the font renderer.
  std::unique_ptr<TFontCache> fonts_;
  // The colour SetPixel converted last.
  bool pixelColorValid_ = false;
  TColor pixelColor_ = 0;
  uint32_t pixelNative_ = 0;
};

// How wide a text is in a font (not bold), measured as a canvas measures
// it, for layouts checked away from any surface.
int MeasureTextWidth(const std::string& fontName, int size, const std::string& text);

}  // namespace zerant
