/*
 * Shared painting steps for the generated pictures. A raster becomes an image either as it is or
 * keyed by its mask. Stars and nebulae add light onto what the raster already holds, while spheres
 * and stamped sprites blend over it with the pixel's coverage as the weight.
 */
#include <algorithm>
#include <cmath>

#include "tools/datagen/art.h"
#include "tools/datagen/noise.h"

namespace zerant::datagen {

TImage Opaque(const TRaster& r) {
  return {r.Width(), r.Height(), r.Pixels()};
}

TImage Keyed(const TRaster& r, const TMask& mask) {
  return {r.Width(), r.Height(), r.PixelsKeyed(mask.Values)};
}

void PaintStars(TRaster& r, uint64_t seed, int count, float brightness) {
  TRandom rnd(seed);
  for (int i = 0; i < count; ++i) {
    const int x = rnd.Below(r.Width()), y = rnd.Below(r.Height());
    const float m = rnd.Uniform();
    // Cubing m makes most stars faint: m = 0.5 gives 0.25 + 0.75 × 0.125 ≈ 0.34 of the brightness,
    // m = 1 the full brightness.
    const float b = brightness * (0.25f + 0.75f * m * m * m);
    // A few stars are warm or cold rather than white.
    const float tint = rnd.Range(-0.25f, 0.25f);
    const TRgb c{b * (1 + tint), b, b * (1 - tint)};
    r.Add(x, y, c);
    if (m > 0.85f) {  // the brightest get a small cross of light
      r.Add(x + 1, y, c * 0.35f), r.Add(x - 1, y, c * 0.35f);
      r.Add(x, y + 1, c * 0.35f), r.Add(x, y - 1, c * 0.35f);
    }
  }
}

void PaintNebula(TRaster& r, uint32_t seed, TRgb a, TRgb b, float strength, float scale) {
  TNoise n1(seed), n2(seed + 17);
  // The raster's width spans 3 / scale noise units, so a larger scale gives larger clouds.
  const float f = 3.0f / (r.Width() * scale);
  for (int y = 0; y < r.Height(); ++y)
    for (int x = 0; x < r.Width(); ++x) {
      const float u = x * f, v = y * f;
      // Domain warping gives the clouds their swirled filaments.
      const float wx = n2.Fractal(u + 3.1f, v + 1.7f, 3), wy = n2.Fractal(u - 2.3f, v + 5.2f, 3);
      const float d = n1.Fractal(u + 1.8f * wx, v + 1.8f * wy, 5);
      // Noise below 0.42 gives no cloud and about 0.805 or more a full one; the power 1.6 softens
      // the thin edges.
      const float cloud = std::pow(std::clamp((d - 0.42f) * 2.6f, 0.0f, 1.0f), 1.6f);
      const float hue = n2.Fractal(u * 0.7f + 9, v * 0.7f, 2);
      r.Add(x, y, Mix(a, b, std::clamp(hue * 1.6f - 0.3f, 0.0f, 1.0f)) * (cloud * strength));
    }
}

void PaintSphere(TRaster& r, TMask* mask, float cx, float cy, float radius, const TSphereStyle& s,
                 const TSurfaceTexture& texture) {
  float lx = s.LightX, ly = s.LightY;
  // lz completes the light direction to unit length; a light with lx² + ly² above 1 gets lz = 0.
  float lz = std::sqrt(std::max(0.0f, 1 - lx * lx - ly * ly));
  // The loop covers the circle's bounding box with a pixel's margin, clipped to the raster.
  const int x0 = std::max(0, static_cast<int>(cx - radius - 1));
  const int x1 = std::min(r.Width() - 1, static_cast<int>(cx + radius + 1));
  const int y0 = std::max(0, static_cast<int>(cy - radius - 1));
  const int y1 = std::min(r.Height() - 1, static_cast<int>(cy + radius + 1));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const float a = Coverage(x, y, [&](float px, float py) {
        return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= radius * radius;
      });
      if (a <= 0) continue;
      float nx = (x + 0.5f - cx) / radius, ny = (y + 0.5f - cy) / radius;
      const float l2 = nx * nx + ny * ny;
      // A partly covered pixel whose centre lies outside the circle would give a normal longer
      // than 1, which nz and asin cannot take.
      if (l2 > 1) {  // edge pixels: use the rim normal
        const float l = std::sqrt(l2);
        nx /= l, ny /= l;
      }
      const float nz = std::sqrt(std::max(0.0f, 1 - nx * nx - ny * ny));
      // u is the longitude from atan2, moved by Spin and wrapped into 0..1 by fmod; v maps
      // latitude -90..90 degrees to 0..1.
      const float u = std::fmod(std::atan2(nx, nz) / (2 * 3.14159265f) + 0.5f + s.Spin, 1.0f);
      const float v = std::asin(std::clamp(ny, -1.0f, 1.0f)) / 3.14159265f + 0.5f;
      const float lambert = std::max(0.0f, nx * lx + ny * ly + nz * lz);
      // A soft terminator reads better than a hard one at small sizes.
      const float light = s.Ambient + (1 - s.Ambient) * std::pow(lambert, 0.8f);
      TRgb c = texture(u, v) * light;
      // The rim grows as the surface turns away from the viewer (nz small) and is brighter on the
      // lit side.
      const float rim = std::pow(1 - nz, 3.0f) * (0.3f + 0.7f * lambert);
      c = c + s.Atmosphere * rim;
      r.Blend(x, y, c, a);
      if (mask) mask->Cover(x, y, a);
    }
}

void Stamp(TRaster& dst, const TImage& src, float x, float y, float scale) {
  // The size is truncated: a 40 × 30 sprite at 0.5 gives 20 × 15, each pixel averaging a 2 × 2
  // source block.
  const int w = static_cast<int>(src.Width * scale), h = static_cast<int>(src.Height * scale);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      // Box filter over the source pixels this one covers, skipping magenta.
      const int sx0 = static_cast<int>(i / scale), sy0 = static_cast<int>(j / scale);
      // At a scale above 1 the block would be empty, so it always takes at least one source pixel.
      const int sx1 = std::max(sx0 + 1, static_cast<int>((i + 1) / scale));
      const int sy1 = std::max(sy0 + 1, static_cast<int>((j + 1) / scale));
      TRgb sum;
      int solid = 0, all = 0;
      for (int sy = sy0; sy < std::min(sy1, src.Height); ++sy)
        for (int sx = sx0; sx < std::min(sx1, src.Width); ++sx) {
          ++all;
          const uint32_t p = src.Pixels[static_cast<size_t>(sy) * src.Width + sx];
          if (p == kMagenta) continue;
          sum = sum + Hex(p);
          ++solid;
        }
      if (solid == 0) continue;
      // The colour is the mean of the solid pixels and the weight their share of the block: a
      // block half magenta blends at 0.5.
      dst.Blend(static_cast<int>(x) + i, static_cast<int>(y) + j, sum * (1.0f / solid),
                solid / float(all));
    }
}

}  // namespace zerant::datagen
