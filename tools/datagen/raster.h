// A plain picture in memory (pixels 0x00RRGGBB) and the few painting
// operations the generator builds every picture from: soft discs, filled
// polygons, thick lines, glows and blends. Colours are floats while painting
// so that layers can be mixed without banding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zerant::datagen {

struct TRgb {
  float R = 0, G = 0, B = 0;
};

inline TRgb operator+(TRgb a, TRgb b) {
  return {a.R + b.R, a.G + b.G, a.B + b.B};
}
inline TRgb operator-(TRgb a, TRgb b) {
  return {a.R - b.R, a.G - b.G, a.B - b.B};
}
inline TRgb operator*(TRgb a, float k) {
  return {a.R * k, a.G * k, a.B * k};
}
inline TRgb operator*(TRgb a, TRgb b) {
  return {a.R * b.R, a.G * b.G, a.B * b.B};
}
inline TRgb Mix(TRgb a, TRgb b, float t) {
  return a + (b - a) * t;
}
// 0xRRGGBB written the way the pictures store them.
TRgb Hex(uint32_t rgb);

// The see-through colour of every sprite.
inline constexpr uint32_t kMagenta = 0xFF00FF;

class TRaster {
 public:
  TRaster(int width, int height, TRgb fill = {});

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  TRgb& At(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  const TRgb& At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

  // Mixes colour c into (x, y) with coverage a (0..1); outside is ignored.
  void Blend(int x, int y, TRgb c, float a);
  // Adds light at (x, y), as a glow or a flame does.
  void Add(int x, int y, TRgb c);

  // The finished picture, channels clamped and rounded, 0x00RRGGBB. Pixels
  // whose mask value is below 0.5 become exact magenta (see-through) when a
  // mask is given; the painted colours never land on magenta by accident.
  std::vector<uint32_t> Pixels() const;
  std::vector<uint32_t> PixelsKeyed(const std::vector<float>& mask) const;

 private:
  int width_;
  int height_;
  std::vector<TRgb> pixels_;
};

// Coverage masks that go with a raster: 1 where a sprite is solid.
struct TMask {
  TMask(int width, int height) : Width(width), Height(height), Values(width * height, 0.0f) {}
  int Width, Height;
  std::vector<float> Values;
  float& At(int x, int y) { return Values[static_cast<size_t>(y) * Width + x]; }
  void Cover(int x, int y, float a);
};

struct TPoint {
  float X = 0, Y = 0;
};

// Fractional coverage of pixel (x, y) by a shape, measured on a 4 x 4 grid.
template <typename Inside>
float Coverage(int x, int y, Inside inside) {
  int hits = 0;
  for (int sy = 0; sy < 4; ++sy)
    for (int sx = 0; sx < 4; ++sx)
      if (inside(x + (sx + 0.5f) / 4.0f, y + (sy + 0.5f) / 4.0f)) ++hits;
  return hits / 16.0f;
}

bool InPolygon(const std::vector<TPoint>& poly, float x, float y);

// Painting: each blends with anti-aliased edges and, when a mask is given,
// marks what it covers as solid.
void FillPolygon(TRaster& r, const std::vector<TPoint>& poly, TRgb c, TMask* mask = nullptr);
void FillCircle(TRaster& r, float cx, float cy, float radius, TRgb c, TMask* mask = nullptr);
void FillRect(TRaster& r, float x0, float y0, float x1, float y1, TRgb c, TMask* mask = nullptr);
void FillRoundRect(TRaster& r, float x0, float y0, float x1, float y1, float radius, TRgb c,
                   TMask* mask = nullptr);
void DrawLine(TRaster& r, TPoint a, TPoint b, float width, TRgb c, TMask* mask = nullptr);
// Soft additive light falling off as (1 - d/radius)^falloff.
void Glow(TRaster& r, float cx, float cy, float radius, TRgb c, float falloff = 2.0f);
// Vertical gradient over the whole raster, top to bottom.
void VerticalGradient(TRaster& r, TRgb top, TRgb bottom);

// Mirrors a polygon given for the upper half of a ship about the line y = cy.
std::vector<TPoint> MirrorY(const std::vector<TPoint>& half, float cy);
// Moves and scales points: p * scale + offset.
std::vector<TPoint> Place(const std::vector<TPoint>& pts, float scale, TPoint offset);

}  // namespace zerant::datagen
