#include "media/platform/web/web_presenter.h"

#include <emscripten.h>

#include <algorithm>

#include "base/capacities.h"
#include "media/display/surface.h"

namespace zerant {

namespace {

// The canvas's 2-D context takes the pixels as they lie in the module's
// memory: no copy and no per-pixel work on the page's side.
EM_JS(void, zerant_put_frame, (const uint8_t* rgba, int width, int height), {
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
  if (Module.zerantPage) Module.zerantPage.framePresented();
});

}  // namespace

void WebPresenter::Convert(const TDirectDrawSurface& back, int width, int height) {
  rgba_.resize(static_cast<size_t>(width) * height * 4);
  uint8_t* out = rgba_.data();
  const TPixelFormat& format = back.Format();
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = back.Row(y);
    if (format == TPixelFormat::ForBitCount(24)) {
      // Bytes B, G, R.
      for (int x = 0; x < width; ++x, row += 3, out += 4) {
        out[0] = row[2];
        out[1] = row[1];
        out[2] = row[0];
        out[3] = 255;
      }
    } else if (format == TPixelFormat::ForBitCount(32)) {
      // XRGB, little-endian: bytes B, G, R, X.
      for (int x = 0; x < width; ++x, row += 4, out += 4) {
        out[0] = row[2];
        out[1] = row[1];
        out[2] = row[0];
        out[3] = 255;
      }
    } else {
      // 16 and 8 bits: the colour the native value shows as, the same
      // conversion screenshots use.
      for (int x = 0; x < width; ++x, out += 4) {
        const uint32_t rgb = back.RGBFromNative(back.GetPixel(x, y));
        out[0] = static_cast<uint8_t>(rgb >> 16);
        out[1] = static_cast<uint8_t>(rgb >> 8);
        out[2] = static_cast<uint8_t>(rgb);
        out[3] = 255;
      }
    }
  }
}

void WebPresenter::Present(const TDirectDrawSurface& back) {
  const int width = std::min(back.Width(), kDisplayWidth);
  const int height = std::min(back.Height(), kDisplayHeight);
  if (width <= 0 || height <= 0) return;
  Convert(back, width, height);
  zerant_put_frame(rgba_.data(), width, height);
}

}  // namespace zerant
