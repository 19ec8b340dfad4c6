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

// How the pixels handed to the page lie: RGBA as this converts them, or the
// surface's own rows, bytes B, G, R or B, G, R, X (the page's numbers).
enum class FrameLayout { Rgba = 0, Bgr = 3, Bgrx = 4 };

// Whether the page takes the surface's own rows: its screen worker converts
// them beside the game's thread (tools/web/site/page.js). Else it takes RGBA.
EM_JS(int, zerant_page_takes_rows, (),
      { return Module.zerantPage && Module.zerantPage.takesRows() ? 1 : 0; });

// The page shows the frame (tools/web/site/page.js), `height` rows of
// `width` pixels from `pixels` in the module's memory, `pitch` bytes apart.
// It is placed at (x, y, w, h) of the stage: enlarged by `whole`
// nearest-neighbour, and then filtered to the rectangle when `filtered` (or
// else enlarged nearest-neighbour all the way). `same` says the pixels are
// those of the frame before, which the page shows already.
EM_JS(void, zerant_put_frame,
      (const uint8_t* pixels, int pitch, int layout, int width, int height, int x, int y, int w,
       int h, int whole, int filtered, int same),
      {
        if (Module.zerantPage) {
          Module.zerantPage.present(HEAPU8, pixels, pitch, layout, width, height, x, y, w, h, whole,
                                    filtered != 0, same != 0);
          return;
        }
        // A module without the page: the frame canvas takes the pixels (RGBA).
        const canvas = Module["canvas"];
        if (!canvas || layout != 0) return;
        if (canvas.width != width || canvas.height != height) {
          canvas.width = width;
          canvas.height = height;
        }
        const rgba = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
        canvas.getContext("2d").putImageData(new ImageData(rgba, width, height), 0, 0);
      });

constexpr uint32_t kOpaque = 0xFF000000u;

uint32_t Load32(const uint8_t* p) {
  uint32_t value = 0;
  std::memcpy(&value, p, 4);
  return value;
}

// `count` pixels of bytes B, G, R into R | G << 8 | B << 16 | A << 24 at
// `out`: four at a time from three 32-bit words, which hold
// b0 g0 r0 b1 | g1 r1 b2 g2 | r2 b3 g3 r3. Returns the bits in which any
// pixel differs from the one it replaces.
uint32_t ConvertBgrRow(const uint8_t* row, uint32_t* out, int count) {
  uint32_t differs = 0;
  int x = 0;
  for (; x + 4 <= count; x += 4, row += 12, out += 4) {
    const uint32_t w0 = Load32(row);
    const uint32_t w1 = Load32(row + 4);
    const uint32_t w2 = Load32(row + 8);
    const uint32_t p0 = kOpaque | (w0 >> 16 & 0xFF) | (w0 & 0xFF00) | (w0 & 0xFF) << 16;
    const uint32_t p1 = kOpaque | (w1 >> 8 & 0xFF) | (w1 & 0xFF) << 8 | (w0 >> 24) << 16;
    const uint32_t p2 = kOpaque | (w2 & 0xFF) | (w1 >> 24) << 8 | (w1 & 0xFF0000);
    const uint32_t p3 = kOpaque | (w2 >> 24) | (w2 >> 8 & 0xFF00) | (w2 << 8 & 0xFF0000);
    differs |= (out[0] ^ p0) | (out[1] ^ p1) | (out[2] ^ p2) | (out[3] ^ p3);
    out[0] = p0;
    out[1] = p1;
    out[2] = p2;
    out[3] = p3;
  }
  for (; x < count; ++x, row += 3, ++out) {
    const uint32_t pixel =
        kOpaque | uint32_t{row[2]} | uint32_t{row[1]} << 8 | uint32_t{row[0]} << 16;
    differs |= *out ^ pixel;
    *out = pixel;
  }
  return differs;
}

}  // namespace

// Whole pixels at a time: the canvas wants bytes R, G, B, A, which a
// little-endian 32-bit value holds as R | G << 8 | B << 16 | A << 24. Each
// pixel is compared with the one it replaces on the way.
bool WebPresenter::Convert(const TDirectDrawSurface& back, int width, int height) {
  const size_t count = static_cast<size_t>(width) * height;
  uint32_t differs = rgba_.size() != count ? 1 : 0;
  rgba_.resize(count);
  uint32_t* out = rgba_.data();
  const TPixelFormat& format = back.Format();
  const bool bgr = format == TPixelFormat::ForBitCount(24);
  const bool bgrx = format == TPixelFormat::ForBitCount(32);
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = back.Row(y);
    if (bgr) {
      differs |= ConvertBgrRow(row, out, width);
      out += width;
    } else if (bgrx) {
      // XRGB, little-endian: bytes B, G, R, X.
      for (int x = 0; x < width; ++x, row += 4) {
        const uint32_t value = Load32(row);
        const uint32_t pixel =
            kOpaque | (value >> 16 & 0xFF) | (value & 0xFF00) | (value & 0xFF) << 16;
        differs |= *out ^ pixel;
        *out++ = pixel;
      }
    } else {
      // 16 and 8 bits: the colour the native value shows as, the same
      // conversion screenshots use.
      for (int x = 0; x < width; ++x) {
        const uint32_t rgb = back.RGBFromNative(back.GetPixel(x, y));
        const uint32_t pixel = kOpaque | (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
        differs |= *out ^ pixel;
        *out++ = pixel;
      }
    }
  }
  return differs != 0;
}

void WebPresenter::Present(const TDirectDrawSurface& back, FrameScaling scaling) {
  const int width = std::min(back.Width(), kDisplayWidth);
  const int height = std::min(back.Height(), kDisplayHeight);
  if (width <= 0 || height <= 0) return;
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
  const TPixelFormat& format = back.Format();
  const FrameLayout rows = format == TPixelFormat::ForBitCount(24)   ? FrameLayout::Bgr
                           : format == TPixelFormat::ForBitCount(32) ? FrameLayout::Bgrx
                                                                     : FrameLayout::Rgba;
  if (rows != FrameLayout::Rgba && zerant_page_takes_rows()) {
    // The page compares them with the frame before itself; the RGBA kept
    // here is no frame before for a later conversion.
    rgba_.clear();
    zerant_put_frame(back.Row(0), back.Pitch(), static_cast<int>(rows), width, height, d.x, d.y,
                     d.w, d.h, whole, filtered ? 1 : 0, 0);
    return;
  }
  const bool changed = Convert(back, width, height);
  zerant_put_frame(reinterpret_cast<const uint8_t*>(rgba_.data()), width * 4,
                   static_cast<int>(FrameLayout::Rgba), width, height, d.x, d.y, d.w, d.h, whole,
                   filtered ? 1 : 0, changed ? 0 : 1);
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
