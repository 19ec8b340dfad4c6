#include "media/platform/web/web_presenter.h"

#include <emscripten.h>

#include <algorithm>
#include <cstring>

#include "base/capacities.h"
#include "media/display/surface.h"

namespace zerant {

namespace {

// The stage's size in device pixels (the page's side: tools/web/site/page.js).
EM_JS(int, zerant_page_stage_width, (),
      { return Module.zerantPage ? Module.zerantPage.stageWidth() : 800; });
EM_JS(int, zerant_page_stage_height, (),
      { return Module.zerantPage ? Module.zerantPage.stageHeight() : 600; });

// Where the page draws with WebGL, it takes the pixels as they lie in the
// module's memory as its texture and enlarges them itself (page.js). Else
// the frame canvas takes them, with no copy and no per-pixel work on the
// page's side, and the page shows it on its screen canvas at (x, y, w, h) of
// the stage: enlarged by `whole` nearest-neighbour, and then filtered to the
// rectangle when `filtered` (or else enlarged nearest-neighbour all the way).
EM_JS(void, zerant_put_frame,
      (const uint8_t* rgba, int width, int height, int x, int y, int w, int h, int whole,
       int filtered),
      {
        if (Module.zerantPage &&
            Module.zerantPage.presentPixels(HEAPU8, rgba, width, height, x, y, w, h, whole,
                                            filtered != 0)) {
          return;
        }
        const canvas = Module["canvas"];
        if (!canvas) return;
        if (canvas.width != width || canvas.height != height) {
          canvas.width = width;
          canvas.height = height;
        }
        if (!Module.zerantContext || Module.zerantContext.canvas != canvas) {
          Module.zerantContext = canvas.getContext("2d", {alpha : false});
        }
        const pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
        Module.zerantContext.putImageData(new ImageData(pixels, width, height), 0, 0);
        if (Module.zerantPage) {
          Module.zerantPage.showFrame(canvas, x, y, w, h, whole, filtered != 0);
        }
      });

}  // namespace

// Whole pixels at a time: the canvas wants bytes R, G, B, A, which a
// little-endian 32-bit value holds as R | G << 8 | B << 16 | A << 24.
void WebPresenter::Convert(const TDirectDrawSurface& back, int width, int height) {
  rgba_.resize(static_cast<size_t>(width) * height);
  uint32_t* out = rgba_.data();
  const TPixelFormat& format = back.Format();
  constexpr uint32_t kOpaque = 0xFF000000u;
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = back.Row(y);
    if (format == TPixelFormat::ForBitCount(24)) {
      // Bytes B, G, R.
      for (int x = 0; x < width; ++x, row += 3) {
        *out++ = kOpaque | uint32_t{row[2]} | uint32_t{row[1]} << 8 | uint32_t{row[0]} << 16;
      }
    } else if (format == TPixelFormat::ForBitCount(32)) {
      // XRGB, little-endian: bytes B, G, R, X.
      for (int x = 0; x < width; ++x, row += 4) {
        uint32_t bgrx = 0;
        std::memcpy(&bgrx, row, 4);
        *out++ = kOpaque | (bgrx >> 16 & 0xFF) | (bgrx & 0xFF00) | (bgrx & 0xFF) << 16;
      }
    } else {
      // 16 and 8 bits: the colour the native value shows as, the same
      // conversion screenshots use.
      for (int x = 0; x < width; ++x) {
        const uint32_t rgb = back.RGBFromNative(back.GetPixel(x, y));
        *out++ = kOpaque | (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
      }
    }
  }
}

void WebPresenter::Present(const TDirectDrawSurface& back, FrameScaling scaling) {
  const int width = std::min(back.Width(), kDisplayWidth);
  const int height = std::min(back.Height(), kDisplayHeight);
  if (width <= 0 || height <= 0) return;
  Convert(back, width, height);
  frameWidth_ = width;
  frameHeight_ = height;
  destination_ =
      PlaceFrame(width, height, zerant_page_stage_width(), zerant_page_stage_height(), scaling);
  const FrameRect& d = destination_;
  // Nearest-neighbour all the way where every frame pixel becomes a whole
  // block: integer scaling, and sharp scaling at an exact multiple.
  int whole = SharpPrescale(width, height, d);
  const bool exact = d.w == width * whole && d.h == height * whole;
  bool filtered = true;
  if (scaling == FrameScaling::Integer && d.w >= width) {
    whole = d.w / width;
    filtered = false;
  } else if (scaling == FrameScaling::Sharp && exact) {
    filtered = false;
  } else if (scaling != FrameScaling::Sharp) {
    whole = 1;
  }
  zerant_put_frame(reinterpret_cast<const uint8_t*>(rgba_.data()), width, height, d.x, d.y, d.w,
                   d.h, whole, filtered ? 1 : 0);
}

void WebPresenter::ToFrame(int stageX, int stageY, int& x, int& y) const {
  if (destination_.w <= 0 || destination_.h <= 0) {
    x = stageX;
    y = stageY;
    return;
  }
  x = OutputToFrame(stageX, destination_.x, destination_.w, frameWidth_);
  y = OutputToFrame(stageY, destination_.y, destination_.h, frameHeight_);
}

}  // namespace zerant
