#include "media/images/sprite_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "media/images/sine_table.h"
#include "media/images/span_kernels.h"

namespace zerant {

namespace {

constexpr int64_t kOne = 65536;  // 1.0 in 16.16

// The bits of a pixel that carry colour: everything but the unused top byte
// of 32-bit pixels.
uint32_t ColorBits(const TPixelFormat& format) {
  return format.BitCount >= 24 ? 0x00FFFFFFu : (1u << format.BitCount) - 1u;
}

int BlendChannelOf(TBlendMode mode, bool blue, int s, int d, int a) {
  switch (mode) {
    case TBlendMode::Copy:
      return BlendChannel<TBlendMode::Copy, false>(s, d, a);
    case TBlendMode::Add:
      return BlendChannel<TBlendMode::Add, false>(s, d, a);
    case TBlendMode::ScaledAdd:
      return BlendChannel<TBlendMode::ScaledAdd, false>(s, d, a);
    case TBlendMode::Subtract:
      return BlendChannel<TBlendMode::Subtract, false>(s, d, a);
    case TBlendMode::ScaledSubtract:
      return BlendChannel<TBlendMode::ScaledSubtract, false>(s, d, a);
    case TBlendMode::Blend:
      return blue ? BlendChannel<TBlendMode::Blend, true>(s, d, a)
                  : BlendChannel<TBlendMode::Blend, false>(s, d, a);
  }
  return s;
}

bool UsableSource(const TSpriteSource& src) {
  if (!src.Surface || src.Surface->Width() <= 0 || src.Surface->Height() <= 0) return false;
  const TRect& c = src.Cell;
  return c.Left >= 0 && c.Top >= 0 && c.Left < c.Right && c.Top < c.Bottom &&
         c.Right <= src.Surface->Width() && c.Bottom <= src.Surface->Height();
}

// Copies `count` source pixels sampled at 16.16 coordinates into a buffer.
template <int kBytes>
void Gather(uint8_t* out, const TDirectDrawSurface& src, int count, int64_t u, int64_t v,
            int64_t du, int64_t dv) {
  if (dv == 0) {
    const uint8_t* row = src.Row(static_cast<int>(v >> 16));
    for (int i = 0; i < count; ++i, u += du) {
      std::memcpy(out + i * kBytes, row + (u >> 16) * kBytes, kBytes);
    }
    return;
  }
  const uint8_t* bits = src.Bits();
  const int64_t pitch = src.Pitch();
  for (int i = 0; i < count; ++i, u += du, v += dv) {
    std::memcpy(out + i * kBytes, bits + (v >> 16) * pitch + (u >> 16) * kBytes, kBytes);
  }
}

// Draws runs of destination pixels, each taking the source pixel at
// (u div 65536, v div 65536) as u and v step along the run. The box around
// its runs is marked drawn on the destination when the writer goes.
class TSpanWriter {
 public:
  TSpanWriter(TDirectDrawSurface& dest, const TSpriteSource& src, const TBlend& blend)
      : dest_(dest), src_(*src.Surface), blend_(blend) {
    keyed_ = src.Transparent && src_.HasColorKey();
    params_.Alpha = std::clamp(blend.Alpha, 0, 255);
    params_.Key = src_.ColorKey() & ColorBits(src_.Format());
    const TFormatKind kind = FormatKind(dest.Format());
    if (kind != TFormatKind::Other && dest.Format() == src_.Format()) {
      kernel_ = SpanKernel(kind, blend.Mode, keyed_);
      bytes_ = dest.Format().BytesPerPixel();
      if (bytes_ == 4) gather32_ = Gather32();
      if (bytes_ == 3 || bytes_ == 2) gatherNarrow_ = Avx2GatherNarrow(bytes_);
    }
  }

  ~TSpanWriter() { dest_.MarkDrawn(left_, top_, right_, bottom_); }
  TSpanWriter(const TSpanWriter&) = delete;
  TSpanWriter& operator=(const TSpanWriter&) = delete;

  void Span(int x, int y, int count, int64_t u, int64_t v, int64_t du, int64_t dv) {
    if (count <= 0) return;
    left_ = std::min(left_, x);
    right_ = std::max(right_, x + count);
    top_ = std::min(top_, y);
    bottom_ = std::max(bottom_, y + 1);
    if (!kernel_) {
      GenericSpan(x, y, count, u, v, du, dv);
      return;
    }
    uint8_t* out = dest_.DrawingRow(y) + static_cast<size_t>(x) * bytes_;
    if (du == kOne && dv == 0) {
      kernel_(out, src_.Row(static_cast<int>(v >> 16)) + (u >> 16) * bytes_, count, params_);
      return;
    }
    constexpr int kChunk = 256;
    alignas(32) uint8_t buffer[kChunk * 4];
    while (count > 0) {
      const int n = std::min(count, kChunk);
      switch (bytes_) {
        case 4:
          gather32_(buffer, src_.Bits(), src_.Pitch(), n, u, v, du, dv);
          break;
        case 3:
          if (gatherNarrow_) {
            gatherNarrow_(buffer, src_.Bits(), src_.Pitch(), n, u, v, du, dv);
          } else {
            Gather<3>(buffer, src_, n, u, v, du, dv);
          }
          break;
        case 2:
          if (gatherNarrow_) {
            gatherNarrow_(buffer, src_.Bits(), src_.Pitch(), n, u, v, du, dv);
          } else {
            Gather<2>(buffer, src_, n, u, v, du, dv);
          }
          break;
        default:
          Gather<1>(buffer, src_, n, u, v, du, dv);
          break;
      }
      kernel_(out, buffer, n, params_);
      out += static_cast<size_t>(n) * bytes_;
      u += du * n;
      v += dv * n;
      count -= n;
    }
  }

 private:
  // Source and destination of different formats: through the surfaces' own
  // colour conversion, one pixel at a time.
  void GenericSpan(int x, int y, int count, int64_t u, int64_t v, int64_t du, int64_t dv) {
    const uint32_t colorBits = ColorBits(src_.Format());
    const int a = params_.Alpha;
    for (int i = 0; i < count; ++i, u += du, v += dv) {
      const uint32_t s = src_.GetPixel(static_cast<int>(u >> 16), static_cast<int>(v >> 16));
      if (keyed_ && (s & colorBits) == params_.Key) continue;
      const uint32_t sc = src_.RGBFromNative(s);
      const uint32_t dc = dest_.RGBFromNative(dest_.GetPixel(x + i, y));
      const auto channel = [&](int shift, bool blue) {
        return static_cast<uint8_t>(BlendChannelOf(blend_.Mode, blue,
                                                   static_cast<int>((sc >> shift) & 0xFF),
                                                   static_cast<int>((dc >> shift) & 0xFF), a));
      };
      dest_.SetMarkedPixel(
          x + i, y, dest_.NativeFromRGB(channel(16, false), channel(8, false), channel(0, true)));
    }
  }

  TDirectDrawSurface& dest_;
  const TDirectDrawSurface& src_;
  TBlend blend_;
  bool keyed_ = false;
  TSpanParams params_;
  TSpanKernel kernel_ = nullptr;
  TGather32 gather32_ = nullptr;
  TGather32 gatherNarrow_ = nullptr;  // three- and two-byte pixels, with AVX2
  int bytes_ = 0;
  // Empty until the first run.
  int left_ = std::numeric_limits<int>::max(), top_ = std::numeric_limits<int>::max();
  int right_ = std::numeric_limits<int>::min(), bottom_ = std::numeric_limits<int>::min();
};

int64_t FloorDiv(int64_t a, int64_t b) {  // b > 0
  int64_t q = a / b;
  if (a % b != 0 && a < 0) --q;
  return q;
}
// Narrows [k0, k1) to the k with lo <= a + k * step < hi, once per row of
// a turned drawing. The quotients come from a multiplication by the step's
// inverse, which lies within one of the exact quotient while the dividend
// is under 2^50, and are then put right by exact integer tests: the same
// results as the divisions, at a fraction of their cost.
class TRunNarrower {
 public:
  TRunNarrower(int64_t step, int64_t lo, int64_t hi)
      : step_(step),
        divisor_(step < 0 ? -step : step),
        inverse_(step == 0 ? 0.0 : 1.0 / static_cast<double>(divisor_)),
        lo_(lo),
        hi_(hi) {}

  void Narrow(int64_t a, int64_t& k0, int64_t& k1) const {
    if (step_ == 0) {
      if (a < lo_ || a >= hi_) k1 = k0;
    } else if (step_ > 0) {
      k0 = std::max(k0, -FloorDivided(a - lo_));
      k1 = std::min(k1, FloorDivided(hi_ - 1 - a) + 1);
    } else {
      k0 = std::max(k0, -FloorDivided(hi_ - 1 - a));
      k1 = std::min(k1, FloorDivided(a - lo_) + 1);
    }
  }

 private:
  // n div divisor_, rounded down.
  int64_t FloorDivided(int64_t n) const {
    constexpr int64_t kNear = int64_t{1} << 50;
    if (n > kNear || n < -kNear) return FloorDiv(n, divisor_);
    int64_t q = static_cast<int64_t>(static_cast<double>(n) * inverse_);
    while (q * divisor_ > n) --q;
    while ((q + 1) * divisor_ <= n) ++q;
    return q;
  }

  int64_t step_, divisor_;
  double inverse_;
  int64_t lo_, hi_;
};

// Coordinates come from data files too (a backdrop at x = -2147483648), so
// every sum of a position and a size is taken in 64 bits; after clipping
// against the surface the results fit an int again.
int ClipToInt(int64_t value) {
  return static_cast<int>(
      std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A product of doubles truncated toward zero, held inside the 64-bit range
// (NaN gives 0).
int64_t TruncTo64(double value) {
  constexpr double kLimit = 4.0e18;
  if (std::isnan(value)) return 0;
  return static_cast<int64_t>(std::clamp(value, -kLimit, kLimit));
}

// Nearest integer, ties to the even one.
int RoundHalfEven(double value) {
  const double floor = std::floor(value);
  const double fraction = value - floor;
  double result = floor;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0)) result = floor + 1.0;
  return ClipToInt(TruncTo64(result));
}

}  // namespace

TBlend BlendFor(const TDirectDrawSurface& dest, TBlendMode mode, int alpha) {
  if (dest.Format().Indexed()) return {TBlendMode::Copy, alpha};
  return {mode, alpha};
}

void RenderRect(TDirectDrawSurface& dest, const TSpriteSource& src, const TRect& destRect,
                const TBlend& blend) {
  if (!UsableSource(src) || dest.Width() <= 0 || dest.Height() <= 0) return;
  const int64_t destW = int64_t{destRect.Right} - destRect.Left;
  const int64_t destH = int64_t{destRect.Bottom} - destRect.Top;
  if (destW <= 0 || destH <= 0) return;
  const int64_t cellW = src.Cell.Right - src.Cell.Left;
  const int64_t cellH = src.Cell.Bottom - src.Cell.Top;
  const int64_t du = cellW * kOne / destW;
  const int64_t dv = cellH * kOne / destH;
  const int x0 = std::max(destRect.Left, 0);
  const int x1 = std::min(destRect.Right, dest.Width());
  const int y0 = std::max(destRect.Top, 0);
  const int y1 = std::min(destRect.Bottom, dest.Height());
  if (x0 >= x1 || y0 >= y1) return;
  TSpanWriter writer(dest, src, blend);
  const int64_t u = src.Cell.Left * kOne + du * (int64_t{x0} - destRect.Left);
  int64_t v = src.Cell.Top * kOne + dv * (int64_t{y0} - destRect.Top);
  for (int y = y0; y < y1; ++y, v += dv) writer.Span(x0, y, x1 - x0, u, v, du, 0);
}

TTurnedBox TurnedBox(int width, int height, double centerX, double centerY, int angle) {
  angle &= 255;
  // The bounding box of the four corners turned forward, each truncated.
  const double cosA = Cos256(angle);
  const double sinA = Sin256(angle);
  const double left = -centerX * width;
  const double top = -centerY * height;
  const double xs[2] = {left, left + width};
  const double ys[2] = {top, top + height};
  TTurnedBox box;
  bool first = true;
  for (double px : xs) {
    for (double py : ys) {
      const int64_t tx = TruncTo64(px * cosA - py * sinA);
      const int64_t ty = TruncTo64(px * sinA + py * cosA);
      box.MinX = first ? tx : std::min(box.MinX, tx);
      box.MaxX = first ? tx : std::max(box.MaxX, tx);
      box.MinY = first ? ty : std::min(box.MinY, ty);
      box.MaxY = first ? ty : std::max(box.MaxY, ty);
      first = false;
    }
  }
  return box;
}

void RenderRotated(TDirectDrawSurface& dest, const TSpriteSource& src, int x, int y, int width,
                   int height, double centerX, double centerY, int angle, const TBlend& blend) {
  if (!UsableSource(src) || dest.Width() <= 0 || dest.Height() <= 0) return;
  if (width <= 0 || height <= 0) return;
  angle &= 255;

  const TTurnedBox turned = TurnedBox(width, height, centerX, centerY, angle);
  const int64_t minX = turned.MinX, maxX = turned.MaxX, minY = turned.MinY, maxY = turned.MaxY;
  const int64_t boxLeft64 = std::max<int64_t>(x + minX, 0);
  const int64_t boxRight64 = std::min<int64_t>(x + maxX, dest.Width());
  const int64_t boxTop64 = std::max<int64_t>(y + minY, 0);
  const int64_t boxBottom64 = std::min<int64_t>(y + maxY, dest.Height());
  if (boxLeft64 >= boxRight64 || boxTop64 >= boxBottom64) return;
  const int boxLeft = static_cast<int>(boxLeft64);
  const int boxRight = static_cast<int>(boxRight64);
  const int boxTop = static_cast<int>(boxTop64);
  const int boxBottom = static_cast<int>(boxBottom64);

  // Inverse mapping: the source coordinate of each destination pixel. Kept:
  // pixel corners are mapped, not pixel centres, so a quarter turn shifts the
  // picture by one pixel and loses one edge row to the truncated box.
  const int64_t c = static_cast<int64_t>(Cos256(-angle) * kOne);
  const int64_t s = static_cast<int64_t>(Sin256(-angle) * kOne);
  const int64_t cellW = src.Cell.Right - src.Cell.Left;
  const int64_t cellH = src.Cell.Bottom - src.Cell.Top;
  const int64_t duX = cellW * c / width;
  const int64_t dvX = cellH * s / height;
  const int64_t duY = -(cellW * s / width);
  const int64_t dvY = cellH * c / height;
  const int64_t u0 = src.Cell.Left * kOne + TruncTo64(centerX * cellW * kOne);
  const int64_t v0 = src.Cell.Top * kOne + TruncTo64(centerY * cellH * kOne);
  const int64_t uLo = src.Cell.Left * kOne, uHi = src.Cell.Right * kOne;
  const int64_t vLo = src.Cell.Top * kOne, vHi = src.Cell.Bottom * kOne;

  const TRunNarrower alongU(duX, uLo, uHi), alongV(dvX, vLo, vHi);
  TSpanWriter writer(dest, src, blend);
  for (int row = boxTop; row < boxBottom; ++row) {
    const int64_t u = u0 + (int64_t{boxLeft} - x) * duX + (int64_t{row} - y) * duY;
    const int64_t v = v0 + (int64_t{boxLeft} - x) * dvX + (int64_t{row} - y) * dvY;
    // Only the run of pixels whose source lies inside the cell is drawn.
    int64_t k0 = 0, k1 = boxRight - boxLeft;
    alongU.Narrow(u, k0, k1);
    alongV.Narrow(v, k0, k1);
    if (k0 >= k1) continue;
    writer.Span(boxLeft + static_cast<int>(k0), row, static_cast<int>(k1 - k0), u + k0 * duX,
                v + k0 * dvX, duX, dvX);
  }
}

void RenderWaved(TDirectDrawSurface& dest, const TSpriteSource& src, int x, int y, int width,
                 int height, int amplitude, int length, int phase, const TBlend& blend) {
  if (!UsableSource(src) || dest.Width() <= 0 || dest.Height() <= 0) return;
  if (width <= 0 || height <= 0) return;
  const int64_t cellW = src.Cell.Right - src.Cell.Left;
  const int64_t cellH = src.Cell.Bottom - src.Cell.Top;
  const int64_t du = cellW * kOne / width;
  const int64_t dv = cellH * kOne / height;
  const int y0 = std::max(y, 0);
  const int y1 = ClipToInt(std::min<int64_t>(int64_t{y} + height, dest.Height()));
  if (y0 >= y1) return;
  const int64_t phaseStep = length == 0 ? 0 : 256 * kOne / length;
  int64_t v = src.Cell.Top * kOne + dv * (int64_t{y0} - y);
  int64_t wave = static_cast<int64_t>(phase) * kOne + phaseStep * (int64_t{y0} - y);

  TSpanWriter writer(dest, src, blend);
  for (int row = y0; row < y1; ++row, v += dv, wave += phaseStep) {
    const int shift = RoundHalfEven(Sin256(static_cast<int>((wave / kOne) & 255)) * amplitude);
    const int64_t rowLeft = int64_t{x} + shift;
    const int x0 = ClipToInt(std::max<int64_t>(rowLeft, 0));
    const int x1 = ClipToInt(std::min<int64_t>(rowLeft + width, dest.Width()));
    if (x0 >= x1) continue;
    writer.Span(x0, row, x1 - x0, src.Cell.Left * kOne + du * (x0 - rowLeft), v, du, 0);
  }
}

void CopyCell(TDirectDrawSurface& dest, const TSpriteSource& src, int x, int y) {
  if (!UsableSource(src)) return;
  // Each cut against the destination shortens the source by as much, and the
  // other way round.
  int64_t left = src.Cell.Left, top = src.Cell.Top;
  int64_t atX = x, atY = y;
  if (atX < 0) {
    left -= atX;
    atX = 0;
  }
  if (atY < 0) {
    top -= atY;
    atY = 0;
  }
  const int64_t right = std::min<int64_t>(src.Cell.Right, left + (dest.Width() - atX));
  const int64_t bottom = std::min<int64_t>(src.Cell.Bottom, top + (dest.Height() - atY));
  if (left >= right || top >= bottom) return;
  // Everything left lies inside the cell and the destination.
  const TRect from{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                   static_cast<int>(bottom)};
  x = static_cast<int>(atX);
  y = static_cast<int>(atY);

  const int w = from.Right - from.Left;
  const bool keyed = src.Transparent && src.Surface->HasColorKey();
  if (!keyed && dest.Format() == src.Surface->Format()) {
    const int bytes = dest.Format().BytesPerPixel();
    dest.MarkDrawn(x, y, x + w, y + (from.Bottom - from.Top));
    for (int row = 0; row < from.Bottom - from.Top; ++row) {
      std::memcpy(dest.DrawingRow(y + row) + static_cast<size_t>(x) * bytes,
                  src.Surface->Row(from.Top + row) + static_cast<size_t>(from.Left) * bytes,
                  static_cast<size_t>(w) * bytes);
    }
    return;
  }
  const TSpriteSource cell{src.Surface, from, src.Transparent};
  TSpanWriter writer(dest, cell, {TBlendMode::Copy, 255});
  for (int row = 0; row < from.Bottom - from.Top; ++row) {
    writer.Span(x, y + row, w, from.Left * kOne, (from.Top + row) * kOne, kOne, 0);
  }
}

}  // namespace zerant
