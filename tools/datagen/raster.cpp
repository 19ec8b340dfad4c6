/*
 * Floating-point painting on a TRaster. Each shape is reduced to an inside test on a point, which
 * Paint turns into per-pixel coverage from Coverage's 16 samples. Paint blends that coverage into
 * the raster and adds the same amount to the optional TMask. Glow adds light through Add without
 * clamping; Pixels and PixelsKeyed clamp, round and pack only at the end, and PixelsKeyed turns
 * pixels whose mask stays below one half into magenta.
 */
#include "tools/datagen/raster.h"

#include <algorithm>
#include <cmath>

namespace zerant::datagen {

TRgb Hex(uint32_t rgb) {
  return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f};
}

TRaster::TRaster(int width, int height, TRgb fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

void TRaster::Blend(int x, int y, TRgb c, float a) {
  if (!Inside(x, y) || a <= 0) return;
  TRgb& p = At(x, y);
  // Coverage above 1 is clamped, so a full hit replaces the pixel with c rather than overshooting
  // past it.
  p = Mix(p, c, std::min(a, 1.0f));
}

void TRaster::Add(int x, int y, TRgb c) {
  if (!Inside(x, y)) return;
  // Channels may rise above 1 here; Pack clamps them when the picture is finished.
  At(x, y) = At(x, y) + c;
}

namespace {

uint8_t Channel(float v) {
  // Rounds to nearest: 0.5 gives 127.5 + 0.5, stored as 128.
  return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

uint32_t Pack(const TRgb& c) {
  uint8_t r = Channel(c.R), g = Channel(c.G), b = Channel(c.B);
  // A colour this close to magenta would turn see-through on a 16-bit
  // display, where the low bits are cut off; lift its green a little.
  if (r >= 240 && g < 8 && b >= 240) g = 8;
  return (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
}

}  // namespace

std::vector<uint32_t> TRaster::Pixels() const {
  std::vector<uint32_t> out(pixels_.size());
  std::transform(pixels_.begin(), pixels_.end(), out.begin(), Pack);
  return out;
}

std::vector<uint32_t> TRaster::PixelsKeyed(const std::vector<float>& mask) const {
  std::vector<uint32_t> out = Pixels();
  // mask needs at least one value per pixel, in the same row-major order as the raster.
  for (size_t i = 0; i < out.size(); ++i)
    if (mask[i] < 0.5f) out[i] = kMagenta;
  return out;
}

void TMask::Cover(int x, int y, float a) {
  if (x < 0 || y < 0 || x >= Width || y >= Height) return;
  float& v = At(x, y);
  // Coverage accumulates as layered paint does: 0.5 twice gives 0.5 and then 0.75, and the value
  // never passes 1 while a stays in 0..1.
  v = v + (1.0f - v) * std::min(a, 1.0f);
}

bool InPolygon(const std::vector<TPoint>& poly, float x, float y) {
  bool inside = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const TPoint& a = poly[i];
    const TPoint& b = poly[j];
    // Even-odd crossing rule on the edge from vertex j to vertex i, with j starting at the last
    // vertex so the outline closes; the division only runs when the edge straddles y, so b.Y - a.Y
    // is never zero there.
    if ((a.Y > y) != (b.Y > y) && x < (b.X - a.X) * (y - a.Y) / (b.Y - a.Y) + a.X) inside = !inside;
  }
  return inside;
}

namespace {

// Paints every pixel of the box [x0, x1) x [y0, y1) that the shape covers.
template <typename Inside>
void Paint(TRaster& r, float x0, float y0, float x1, float y1, TRgb c, TMask* mask, Inside inside) {
  const int ix0 = std::max(0, static_cast<int>(std::floor(x0)));
  const int iy0 = std::max(0, static_cast<int>(std::floor(y0)));
  // The exclusive upper bound reaches one pixel past ceil(x1); boundary pixels the shape misses
  // get zero coverage and are skipped below.
  const int ix1 = std::min(r.Width(), static_cast<int>(std::ceil(x1)) + 1);
  const int iy1 = std::min(r.Height(), static_cast<int>(std::ceil(y1)) + 1);
  for (int y = iy0; y < iy1; ++y)
    for (int x = ix0; x < ix1; ++x) {
      const float a = Coverage(x, y, inside);
      if (a <= 0) continue;
      r.Blend(x, y, c, a);
      if (mask) mask->Cover(x, y, a);
    }
}

}  // namespace

void FillPolygon(TRaster& r, const std::vector<TPoint>& poly, TRgb c, TMask* mask) {
  if (poly.size() < 3) return;
  float x0 = poly[0].X, x1 = x0, y0 = poly[0].Y, y1 = y0;
  for (const TPoint& p : poly) {
    x0 = std::min(x0, p.X), x1 = std::max(x1, p.X);
    y0 = std::min(y0, p.Y), y1 = std::max(y1, p.Y);
  }
  Paint(r, x0, y0, x1, y1, c, mask, [&](float x, float y) { return InPolygon(poly, x, y); });
}

void FillCircle(TRaster& r, float cx, float cy, float radius, TRgb c, TMask* mask) {
  const float r2 = radius * radius;
  Paint(r, cx - radius, cy - radius, cx + radius, cy + radius, c, mask,
        [&](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r2; });
}

void FillRect(TRaster& r, float x0, float y0, float x1, float y1, TRgb c, TMask* mask) {
  Paint(r, x0, y0, x1, y1, c, mask,
        [&](float x, float y) { return x >= x0 && x < x1 && y >= y0 && y < y1; });
}

void FillRoundRect(TRaster& r, float x0, float y0, float x1, float y1, float radius, TRgb c,
                   TMask* mask) {
  Paint(r, x0, y0, x1, y1, c, mask, [&](float x, float y) {
    if (x < x0 || x >= x1 || y < y0 || y >= y1) return false;
    // How far the point lies past the rectangle inset by radius on each axis; both are zero along
    // the straight sides, so only corner points are tested against the arc.
    const float dx = std::max({x0 + radius - x, 0.0f, x - (x1 - radius)});
    const float dy = std::max({y0 + radius - y, 0.0f, y - (y1 - radius)});
    return dx * dx + dy * dy <= radius * radius;
  });
}

void DrawLine(TRaster& r, TPoint a, TPoint b, float width, TRgb c, TMask* mask) {
  const float h = width / 2;
  const float dx = b.X - a.X, dy = b.Y - a.Y;
  // The floor on len2 keeps a zero-length line from dividing by zero; t then clamps to 0 and the
  // shape becomes a disc around a.
  const float len2 = std::max(dx * dx + dy * dy, 1e-6f);
  Paint(r, std::min(a.X, b.X) - h, std::min(a.Y, b.Y) - h, std::max(a.X, b.X) + h,
        std::max(a.Y, b.Y) + h, c, mask, [&](float x, float y) {
          // t projects the point onto the segment and is clamped to its ends, so the test is the
          // distance to the nearest point of the segment and the line gets round caps.
          const float t = std::clamp(((x - a.X) * dx + (y - a.Y) * dy) / len2, 0.0f, 1.0f);
          const float px = a.X + t * dx - x, py = a.Y + t * dy - y;
          return px * px + py * py <= h * h;
        });
}

void Glow(TRaster& r, float cx, float cy, float radius, TRgb c, float falloff) {
  const int x0 = std::max(0, static_cast<int>(cx - radius));
  const int x1 = std::min(r.Width() - 1, static_cast<int>(cx + radius) + 1);
  const int y0 = std::max(0, static_cast<int>(cy - radius));
  const int y1 = std::min(r.Height() - 1, static_cast<int>(cy + radius) + 1);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      // Distance from the pixel centre as a fraction of radius: at d = 0.5 with falloff 2 the
      // pixel gains a quarter of c.
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / radius;
      if (d >= 1) continue;
      r.Add(x, y, c * std::pow(1 - d, falloff));
    }
}

void VerticalGradient(TRaster& r, TRgb top, TRgb bottom) {
  for (int y = 0; y < r.Height(); ++y) {
    // Row 0 gets top and the last row gets bottom; a one-row raster is all top.
    const TRgb c = Mix(top, bottom, r.Height() > 1 ? y / float(r.Height() - 1) : 0.0f);
    for (int x = 0; x < r.Width(); ++x) r.At(x, y) = c;
  }
}

std::vector<TPoint> MirrorY(const std::vector<TPoint>& half, float cy) {
  std::vector<TPoint> out(half);
  // Mirrored points are appended in reverse so the outline runs along the upper half and back
  // along the lower one; points on the axis appear twice.
  for (auto it = half.rbegin(); it != half.rend(); ++it) out.push_back({it->X, 2 * cy - it->Y});
  return out;
}

std::vector<TPoint> Place(const std::vector<TPoint>& pts, float scale, TPoint offset) {
  std::vector<TPoint> out;
  out.reserve(pts.size());
  for (const TPoint& p : pts) out.push_back({p.X * scale + offset.X, p.Y * scale + offset.Y});
  return out;
}

}  // namespace zerant::datagen
