// Text and primitive drawing on a surface, as the screens use it: fonts by
// name and size, a brush for fills and text backgrounds, a pen for outlines.
#pragma once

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

struct TBrush {
  TColor Color = 0xFFFFFF;
  TBrushStyle Style = TBrushStyle::bsSolid;
};

struct TPen {
  TColor Color = 0;
};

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
  // Filled with the brush (unless clear), outlined with the pen; the right
  // and bottom edges are not drawn.
  void Rectangle(int x1, int y1, int x2, int y2);
  void SetPixel(int x, int y, TColor color);
  // Gives the surface back after a block of drawing.
  void Release();

 private:
  TDirectDrawSurface& surface_;
};

}  // namespace zerant
