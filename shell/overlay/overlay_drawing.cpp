/*
 * Pixel-level helpers that the overlay pages and notices use on the frame. The darken and lighten
 * passes clip their box to the surface and rewrite each pixel through its RGB form, so they work
 * whatever the surface's native format is. The text fitting measures with whatever font the caller
 * has already set on the canvas.
 */
#include "shell/overlay/overlay_drawing.h"

#include <algorithm>

#include "media/canvas/canvas.h"
#include "media/images/image_list.h"

namespace zerant {

namespace {

struct TClipped {
  int x1, y1, x2, y2;
};

// A box partly or wholly off the surface shrinks to its visible part; one wholly outside ends with
// x1 >= x2 or y1 >= y2, and the loops then do nothing.
TClipped Clip(const TDirectDrawSurface& s, int x1, int y1, int x2, int y2) {
  return {std::max(x1, 0), std::max(y1, 0), std::min(x2, s.Width()), std::min(y2, s.Height())};
}

}  // namespace

void DarkenBox(TDirectDrawSurface& surface, int x1, int y1, int x2, int y2) {
  const TClipped c = Clip(surface, x1, y1, x2, y2);
  for (int y = c.y1; y < c.y2; ++y) {
    for (int x = c.x1; x < c.x2; ++x) {
      // Shifting by 17, 9 and 1 and masking to 7 bits halves red, green and blue in one step: red
      // 200 becomes 100, and 255 becomes 127.
      const uint32_t rgb = surface.RGBFromNative(surface.GetPixel(x, y));
      surface.SetPixel(x, y,
                       surface.NativeFromRGB(static_cast<uint8_t>((rgb >> 17) & 0x7F),
                                             static_cast<uint8_t>((rgb >> 9) & 0x7F),
                                             static_cast<uint8_t>((rgb >> 1) & 0x7F)));
    }
  }
}

void LightenBox(TDirectDrawSurface& surface, int x1, int y1, int x2, int y2) {
  const TClipped c = Clip(surface, x1, y1, x2, y2);
  auto lighter = [](uint32_t channel) {
    // Integer steps: 100 becomes 100 + 155/4 = 138, 0 becomes 63, and 255 stays 255.
    return static_cast<uint8_t>(channel + (255 - channel) / 4);
  };
  for (int y = c.y1; y < c.y2; ++y) {
    for (int x = c.x1; x < c.x2; ++x) {
      const uint32_t rgb = surface.RGBFromNative(surface.GetPixel(x, y));
      surface.SetPixel(x, y,
                       surface.NativeFromRGB(lighter((rgb >> 16) & 0xFF),
                                             lighter((rgb >> 8) & 0xFF), lighter(rgb & 0xFF)));
    }
  }
}

void FillBox(TDirectDrawSurface& surface, int x1, int y1, int x2, int y2, TColor color) {
  // Unlike the darken and lighten boxes, this is not clipped here; the box goes straight to
  // FillRect.
  surface.FillRect(x1, y1, x2, y2, surface.NativeFromColor(color));
}

void DrawPictureOr(TPictureCollection& pictures, TDirectDrawSurface& frame, const char* name, int x,
                   int y, int width, int height, TColor fallback) {
  if (TPictureCollectionItem* item = pictures.TryFind(name)) {
    item->Draw(frame, x, y, 0);
  } else {
    FillBox(frame, x, y, x + width, y + height, fallback);
  }
}

void GlowBox(TPictureCollection& pictures, TDirectDrawSurface& frame, int x1, int y1, int x2,
             int y2) {
  constexpr int kGlowAlpha = 150;
  if (TPictureCollectionItem* glow = pictures.TryFind("menuadd.jpg")) {
    glow->DrawAdditive(frame, TRect{x1, y1, x2, y2}, 0, kGlowAlpha);
  }
}

std::string FitText(TDirectDrawSurfaceCanvas& canvas, const std::string& text, int width,
                    bool keepEnd) {
  // Text that already fits comes back unchanged, with no dots added.
  if (canvas.TextWidth(text) <= width) return text;
  const std::string dots = "...";
  std::string kept = text;
  // Drops one character at a time from the end being cut and measures again with the dots, so the
  // result is the longest such cut that fits.
  while (!kept.empty()) {
    if (keepEnd) {
      kept.erase(0, 1);
    } else {
      kept.pop_back();
    }
    const std::string candidate = keepEnd ? dots + kept : kept + dots;
    if (canvas.TextWidth(candidate) <= width) return candidate;
  }
  // When not even one character fits, the result is the dots alone, even if they are wider than
  // width.
  return dots;
}

}  // namespace zerant
