// A deliberately plain renderer for the tests: every destination pixel worked
// out on its own, straight from the drawing rules, through the surfaces' own
// GetPixel / RGBFromNative / NativeFromRGB. The real renderer must give the
// same bytes.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "media/display/surface.h"
#include "media/images/image_list.h"

namespace zerant::reference {

// Each mode gives one channel of the result from the source channel s, the destination channel d
// and an alpha a, all in 0..255; Copy leaves the destination out entirely.
enum class Mode { Copy, Add, ScaledAdd, Subtract, ScaledSubtract, Blend };

// Cell is the rectangle of the source surface that is drawn, and Transparent says whether the
// surface's colour key is honoured for it.
struct Source {
  const TDirectDrawSurface* Surface;
  TRect Cell;
  bool Transparent;
};

inline int Clamp(int v) {
  return v < 0 ? 0 : (v > 255 ? 255 : v);
}

// The scaled modes divide by 256, so alpha 255 is not quite full strength: s = 200, a = 255 gives
// 199. Blend rounds blue differently from red and green: for s = 0, d = 255, a = 0, red and green
// give 255 * 255 / 256 = 254, while blue gives 255 + floor(0) = 255.
inline int Channel(Mode mode, bool blue, int s, int d, int a) {
  switch (mode) {
    case Mode::Copy:
      return s;
    case Mode::Add:
      return Clamp(s + d);
    case Mode::ScaledAdd:
      return Clamp(s * a / 256 + d);
    case Mode::Subtract:
      return Clamp(d - s);
    case Mode::ScaledSubtract:
      return Clamp(d - s * a / 256);
    case Mode::Blend:
      if (blue) return Clamp(d + static_cast<int>(std::floor((s - d) * a / 256.0)));
      return Clamp((s * a + d * (255 - a)) / 256);
  }
  return s;
}

// One source pixel onto one destination pixel (both inside their surfaces).
inline void Plot(TDirectDrawSurface& dest, int x, int y, const Source& src, int sx, int sy,
                 Mode mode, int alpha) {
  const TDirectDrawSurface& s = *src.Surface;
  const uint32_t native = s.GetPixel(sx, sy);
  const int bits = s.Format().BitCount;
  // The key is compared on the pixel's colour bits only. At 24 and 32 bits the top byte is
  // ignored; at 16 bits the mask is 0xFFFF.
  const uint32_t colorBits = bits >= 24 ? 0xFFFFFFu : (1u << bits) - 1u;
  if (src.Transparent && s.HasColorKey() && (native & colorBits) == (s.ColorKey() & colorBits)) {
    return;
  }
  // An indexed destination takes no arithmetic, so every mode there copies and alpha has no
  // effect.
  if (dest.Format().Indexed()) mode = Mode::Copy;
  const uint32_t sc = s.RGBFromNative(native);
  const uint32_t dc = dest.RGBFromNative(dest.GetPixel(x, y));
  auto ch = [&](int shift, bool blue) {
    return static_cast<uint8_t>(
        Channel(mode, blue, (sc >> shift) & 255, (dc >> shift) & 255, alpha));
  };
  dest.SetPixel(x, y, dest.NativeFromRGB(ch(16, false), ch(8, false), ch(0, true)));
}

inline bool Inside(const TDirectDrawSurface& d, int x, int y) {
  return x >= 0 && y >= 0 && x < d.Width() && y < d.Height();
}

// The cell is drawn at its own size with its top-left corner at (x, y). Pixels falling outside the
// destination are skipped one by one.
inline void Draw(TDirectDrawSurface& dest, const Source& src, int x, int y) {
  for (int j = src.Cell.Top; j < src.Cell.Bottom; ++j) {
    for (int i = src.Cell.Left; i < src.Cell.Right; ++i) {
      const int dx = x + i - src.Cell.Left, dy = y + j - src.Cell.Top;
      if (Inside(dest, dx, dy)) Plot(dest, dx, dy, src, i, j, Mode::Copy, 255);
    }
  }
}

inline void Rect(TDirectDrawSurface& dest, const Source& src, const TRect& r, Mode mode,
                 int alpha) {
  const int w = r.Right - r.Left, h = r.Bottom - r.Top;
  if (w <= 0 || h <= 0) return;
  const int64_t cw = src.Cell.Right - src.Cell.Left, ch = src.Cell.Bottom - src.Cell.Top;
  // Steps are 16.16 fixed point and the source index is truncated. A 4-wide cell stretched into 8
  // gives du = 32768, so destination offset 3 reads source column Left + 1.
  const int64_t du = cw * 65536 / w, dv = ch * 65536 / h;
  for (int y = r.Top; y < r.Bottom; ++y) {
    for (int x = r.Left; x < r.Right; ++x) {
      if (!Inside(dest, x, y)) continue;
      const int64_t u = src.Cell.Left * int64_t{65536} + du * (x - r.Left);
      const int64_t v = src.Cell.Top * int64_t{65536} + dv * (y - r.Top);
      Plot(dest, x, y, src, static_cast<int>(u / 65536), static_cast<int>(v / 65536), mode, alpha);
    }
  }
}

// k is in 256ths of a turn, and k & 255 wraps negative k as well. Sin256 reads the cosine 64 steps
// earlier, since cos(t - 90°) = sin t.
inline double Cos256(int k) {
  return std::cos(2.0 * M_PI * (k & 255) / 256.0);
}
inline double Sin256(int k) {
  return Cos256((k + 192) & 255);
}

inline void Rotated(TDirectDrawSurface& dest, const Source& src, int x, int y, int w, int h,
                    double cx, double cy, int angle, Mode mode, int alpha) {
  if (w <= 0 || h <= 0) return;
  angle = ((angle % 256) + 256) % 256;
  const double co = Cos256(angle), si = Sin256(angle);
  // The bounding box comes from the four corners of the w x h box taken around the pivot (cx, cy
  // as fractions of w and h) and rotated; each corner is truncated toward zero.
  int minX = 1 << 30, maxX = -(1 << 30), minY = 1 << 30, maxY = -(1 << 30);
  for (double px : {-cx * w, -cx * w + w}) {
    for (double py : {-cy * h, -cy * h + h}) {
      const int tx = static_cast<int>(std::trunc(px * co - py * si));
      const int ty = static_cast<int>(std::trunc(px * si + py * co));
      minX = std::min(minX, tx), maxX = std::max(maxX, tx);
      minY = std::min(minY, ty), maxY = std::max(maxY, ty);
    }
  }
  // Each destination pixel is mapped back into the cell by the opposite angle, in 16.16 fixed
  // point.
  const int64_t c = static_cast<int64_t>(std::trunc(Cos256(-angle) * 65536));
  const int64_t s = static_cast<int64_t>(std::trunc(Sin256(-angle) * 65536));
  const int64_t cw = src.Cell.Right - src.Cell.Left, ch = src.Cell.Bottom - src.Cell.Top;
  const int64_t u0 = src.Cell.Left * int64_t{65536} + static_cast<int64_t>(cx * cw * 65536);
  const int64_t v0 = src.Cell.Top * int64_t{65536} + static_cast<int64_t>(cy * ch * 65536);
  // The box is half-open, so its right and bottom edges (maxX, maxY) are never drawn.
  for (int py = y + minY; py < y + maxY; ++py) {
    for (int px = x + minX; px < x + maxX; ++px) {
      if (!Inside(dest, px, py)) continue;
      const int64_t dx = px - x, dy = py - y;
      // Each step is truncated by its integer division before it is multiplied by the offset, not
      // after.
      const int64_t u = u0 + dx * (cw * c / w) + dy * (-(cw * s / w));
      const int64_t v = v0 + dx * (ch * s / h) + dy * (ch * c / h);
      // Destination pixels whose mapped point lies outside the cell draw nothing.
      if (u < src.Cell.Left * int64_t{65536} || u >= src.Cell.Right * int64_t{65536}) continue;
      if (v < src.Cell.Top * int64_t{65536} || v >= src.Cell.Bottom * int64_t{65536}) continue;
      Plot(dest, px, py, src, static_cast<int>(u >> 16), static_cast<int>(v >> 16), mode, alpha);
    }
  }
}

inline void Waved(TDirectDrawSurface& dest, const Source& src, int x, int y, int w, int h,
                  int amplitude, int length, int phase, Mode mode, int alpha) {
  if (w <= 0 || h <= 0) return;
  const int64_t cw = src.Cell.Right - src.Cell.Left, ch = src.Cell.Bottom - src.Cell.Top;
  const int64_t du = cw * 65536 / w, dv = ch * 65536 / h;
  // The phase advances by step per row in 16.16 fixed point. For length 64 that is 4 per row, so
  // one full wave spans 64 rows; a length of 0 gives every row the same shift.
  const int64_t step = length == 0 ? 0 : int64_t{256} * 65536 / length;
  for (int row = 0; row < h; ++row) {
    const int py = y + row;
    if (py < 0 || py >= dest.Height()) continue;
    const int64_t wave = int64_t{phase} * 65536 + step * row;
    const int shift = static_cast<int>(
        std::nearbyint(Sin256(static_cast<int>((wave / 65536) & 255)) * amplitude));
    for (int col = 0; col < w; ++col) {
      // The wave shifts only where a row lands. Source columns depend on col alone and source rows
      // on row alone.
      const int px = x + shift + col;
      if (!Inside(dest, px, py)) continue;
      Plot(dest, px, py, src, static_cast<int>(src.Cell.Left + du * col / 65536),
           static_cast<int>(src.Cell.Top + dv * row / 65536), mode, alpha);
    }
  }
}

}  // namespace zerant::reference
