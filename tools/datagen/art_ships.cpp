// The player's ships, drawn pointing right (heading 0) on a square picture
// whose centre is the ship's centre, so that turning keeps them in place.
#include <algorithm>
#include <cmath>

#include "tools/datagen/art.h"

namespace zerant::datagen {

namespace {

struct TShipDesign {
  int Size;                  // picture side in pixels
  std::vector<TPoint> Hull;  // upper half, nose to tail, unit coordinates
  std::vector<TPoint> Wing;  // upper wing plate, drawn over the hull
  TRgb HullColour, WingColour, Accent;
  TPoint Canopy;  // centre of the canopy
  float CanopyLength, CanopyWidth;
  std::vector<float> Engines;  // engine y offsets (upper half; mirrored)
  float Tail;                  // x of the engine nozzles
  float EngineSize;
};

TShipDesign Design(TShipKind kind) {
  switch (kind) {
    case TShipKind::Vlastovka:  // the swallow: small, slender, quick
      return {40,
              {{0.95f, 0},
               {0.35f, -0.1f},
               {0.05f, -0.16f},
               {-0.35f, -0.62f},
               {-0.85f, -0.9f},
               {-0.55f, -0.32f},
               {-0.66f, -0.14f},
               {-0.66f, 0}},
              {{0.05f, -0.17f}, {-0.35f, -0.6f}, {-0.8f, -0.86f}, {-0.5f, -0.36f}, {-0.2f, -0.17f}},
              Hex(0xE8ECF0),
              Hex(0xC0322E),
              Hex(0xFFD040),
              {0.32f, 0},
              0.28f,
              0.08f,
              {0.0f},
              -0.66f,
              0.11f};
    case TShipKind::Tur:  // the aurochs: broad, armoured, slow
      return {60,
              {{0.82f, 0},
               {0.78f, -0.2f},
               {0.45f, -0.28f},
               {0.32f, -0.58f},
               {-0.28f, -0.66f},
               {-0.55f, -0.58f},
               {-0.6f, -0.32f},
               {-0.74f, -0.3f},
               {-0.74f, 0}},
              {{0.3f, -0.56f}, {-0.28f, -0.64f}, {-0.52f, -0.56f}, {-0.5f, -0.38f}, {0.2f, -0.36f}},
              Hex(0x8A9468),
              Hex(0x5C6446),
              Hex(0xF0B020),
              {0.55f, 0},
              0.2f,
              0.12f,
              {0.16f},
              -0.74f,
              0.12f};
    case TShipKind::Sokol:
    default:  // the falcon: the balanced all-rounder
      return {48,
              {{0.92f, 0},
               {0.55f, -0.1f},
               {0.2f, -0.17f},
               {-0.05f, -0.22f},
               {-0.45f, -0.8f},
               {-0.64f, -0.8f},
               {-0.52f, -0.26f},
               {-0.72f, -0.22f},
               {-0.72f, 0}},
              {{-0.05f, -0.23f}, {-0.45f, -0.78f}, {-0.62f, -0.78f}, {-0.5f, -0.3f}},
              Hex(0xB8C4D4),
              Hex(0x4A6A9C),
              Hex(0xE04030),
              {0.38f, 0},
              0.26f,
              0.1f,
              {0.1f},
              -0.72f,
              0.1f};
  }
}

void PaintFlame(TRaster& r, TMask& mask, const TShipDesign& d, float y, float scale, float cx) {
  auto at = [&](float ux, float uy) { return TPoint{cx + ux * scale, cx + uy * scale}; };
  const float e = d.EngineSize, t = d.Tail, len = 1.0f + t;  // flame reaches the left edge
  const std::vector<TPoint> outer = {at(t, y - e * 1.2f), at(t - len * 0.55f, y - e * 0.7f),
                                     at(t - len * 0.98f, y), at(t - len * 0.55f, y + e * 0.7f),
                                     at(t, y + e * 1.2f)};
  const std::vector<TPoint> inner = {at(t, y - e * 0.75f), at(t - len * 0.6f, y),
                                     at(t, y + e * 0.75f)};
  const std::vector<TPoint> core = {at(t, y - e * 0.4f), at(t - len * 0.3f, y),
                                    at(t, y + e * 0.4f)};
  FillPolygon(r, outer, Hex(0xE05010), &mask);
  FillPolygon(r, inner, Hex(0xFFB030), &mask);
  FillPolygon(r, core, Hex(0xFFF8E0), &mask);
}

}  // namespace

TImage Ship(TShipKind kind, bool burning, float scale) {
  TShipDesign d = Design(kind);
  d.Size = std::max(1, static_cast<int>(std::lround(d.Size * scale)));
  const float s = d.Size / 2.0f;  // unit length in pixels; centre at (s, s)
  TRaster r(d.Size, d.Size, Hex(0x10141C));
  TMask mask(d.Size, d.Size);
  auto place = [&](const std::vector<TPoint>& pts) { return Place(pts, s, {s, s}); };

  if (burning)
    for (float y : d.Engines) {
      PaintFlame(r, mask, d, -y, s, s);
      if (y != 0) PaintFlame(r, mask, d, y, s, s);
    }

  FillPolygon(r, place(MirrorY(d.Hull, 0)), d.HullColour, &mask);
  // Wings on both sides, with an accent stripe along their leading edge.
  for (float side : {1.0f, -1.0f}) {
    std::vector<TPoint> wing = d.Wing;
    for (TPoint& p : wing) p.Y *= side;
    FillPolygon(r, place(wing), d.WingColour, &mask);
    DrawLine(r, place({wing[0]})[0], place({wing[1]})[0], std::max(1.5f, s * 0.09f), d.Accent);
  }
  // A spine line down the fuselage and the engine nozzles.
  DrawLine(r, {s + d.Tail * s, s}, {s + d.Canopy.X * s, s}, 1.0f, d.HullColour * 0.7f);
  for (float y : d.Engines)
    for (float side : {1.0f, -1.0f}) {
      if (y == 0 && side < 0) continue;
      FillRect(r, s + (d.Tail - 0.02f) * s, s + (y * side - d.EngineSize) * s,
               s + (d.Tail + 0.12f) * s, s + (y * side + d.EngineSize) * s, Hex(0x30343C), &mask);
      if (burning)
        FillRect(r, s + (d.Tail - 0.02f) * s, s + (y * side - d.EngineSize * 0.5f) * s,
                 s + (d.Tail + 0.04f) * s, s + (y * side + d.EngineSize * 0.5f) * s, Hex(0xFFE0A0));
    }
  // Canopy: a dark glass ellipse with a bright glint.
  const float cx = s + d.Canopy.X * s, cy = s;
  const float cl = d.CanopyLength * s, cw = d.CanopyWidth * s;
  for (int y = 0; y < d.Size; ++y)
    for (int x = 0; x < d.Size; ++x) {
      const float a = Coverage(x, y, [&](float px, float py) {
        const float u = (px - cx) / cl, v = (py - cy) / cw;
        return u * u + v * v <= 1;
      });
      if (a > 0) r.Blend(x, y, Mix(Hex(0x1A3A5A), Hex(0x70C8F0), (cy - y) / (2 * cw) + 0.4f), a);
    }
  FillCircle(r, cx + cl * 0.3f, cy - cw * 0.35f, std::max(0.8f, cw * 0.35f), Hex(0xE0F8FF));

  // Light from the top left: brighten the upper side, darken the lower, and
  // outline the silhouette so it stands out on any backdrop.
  for (int y = 0; y < d.Size; ++y)
    for (int x = 0; x < d.Size; ++x) {
      if (mask.At(x, y) < 0.5f) continue;
      const float shade = 1.15f - 0.45f * (y / float(d.Size)) - 0.1f * (x < s ? 0 : (x - s) / s);
      TRgb& p = r.At(x, y);
      const bool flame = burning && x < s + d.Tail * s - 1;
      if (!flame) p = p * shade;
      bool edge = false;
      for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        const int nx = x + dx, ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= d.Size || ny >= d.Size || mask.At(nx, ny) < 0.5f) edge = true;
      }
      if (edge && !flame) p = Mix(p, Hex(0x0C1018), 0.55f);
    }
  return Keyed(r, mask);
}

}  // namespace zerant::datagen
