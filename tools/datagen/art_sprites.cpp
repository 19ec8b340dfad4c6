// The small flying things: meteorites, pickups, the missile, the smoke puff,
// the explosion and the menu flames.
#include <algorithm>
#include <cmath>

#include "tools/datagen/art.h"
#include "tools/datagen/glyphs.h"
#include "tools/datagen/noise.h"

namespace zerant::datagen {

namespace {

constexpr float kPi = 3.14159265f;

struct TRockStyle {
  int Size;
  TRgb Dark, Light;
  float Roughness;  // how far the outline strays from a circle
};

const TRockStyle kRocks[8] = {
    {20, Hex(0x3A3430), Hex(0x9C9288), 0.24f},  // grey pebble
    {24, Hex(0x3C2818), Hex(0xB08058), 0.3f},   // brown
    {28, Hex(0x401C14), Hex(0xB8684C), 0.26f},  // rust red
    {32, Hex(0x26262E), Hex(0x8C8C98), 0.28f},  // basalt
    {36, Hex(0x4A3C24), Hex(0xD0B080), 0.24f},  // sandstone
    {40, Hex(0x28384C), Hex(0xB8D4E8), 0.2f},   // ice
    {44, Hex(0x2C3028), Hex(0x8C9480), 0.3f},   // olive grey
    {48, Hex(0x302824), Hex(0xA49484), 0.27f},  // big iron rock
};

}  // namespace

TImage Meteorite(int index) {
  const TRockStyle& st = kRocks[std::clamp(index, 0, 7)];
  const int n = st.Size;
  const float c = n / 2.0f, radius = n / 2.0f - 1.5f;
  TNoise outline(100 + index), surface(200 + index);
  TRandom rnd(300 + index);
  auto edge = [&](float angle) {
    const float u = (angle / (2 * kPi) + 0.5f) * 5;
    // Stretch the noise to its full 0..1 range: lumps and dents, not a disc.
    const float n = std::clamp((outline.Fractal(u, 0.5f, 3, 5) - 0.3f) / 0.4f, 0.0f, 1.0f);
    return radius * (1 - st.Roughness * 1.2f * (1 - n));
  };
  // Craters: position (unit disc), radius (fraction of the rock).
  struct TCrater {
    float X, Y, R;
  };
  std::vector<TCrater> craters;
  for (int i = 0; i < 3 + n / 12; ++i)
    craters.push_back({rnd.Range(-0.55f, 0.55f), rnd.Range(-0.55f, 0.55f), rnd.Range(0.1f, 0.22f)});

  TRaster r(n, n, st.Dark * 0.5f);
  TMask mask(n, n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float a = Coverage(x, y, [&](float px, float py) {
        return std::hypot(px - c, py - c) <= edge(std::atan2(py - c, px - c));
      });
      if (a <= 0) continue;
      const float dx = (x + 0.5f - c) / radius, dy = (y + 0.5f - c) / radius;
      const float nz = std::sqrt(std::max(0.05f, 1 - dx * dx - dy * dy));
      // Bumps from the noise tilt the normal a little.
      const float h = surface.Fractal(x * 0.22f, y * 0.22f, 4);
      const float hx = surface.Fractal((x + 1) * 0.22f, y * 0.22f, 4) - h;
      const float hy = surface.Fractal(x * 0.22f, (y + 1) * 0.22f, 4) - h;
      float nx = dx - hx * 6, ny = dy - hy * 6;
      float light = std::max(
          0.0f, (-0.6f * nx - 0.55f * ny + 0.58f * nz) / std::sqrt(nx * nx + ny * ny + nz * nz));
      for (const TCrater& cr : craters) {
        const float d = std::hypot(dx - cr.X, dy - cr.Y) / cr.R;
        if (d < 1) light *= 0.55f + 0.45f * d;  // the bowl lies in shadow
        // Lit rim on the far side from the light, shaded rim towards it.
        else if (d < 1.35f)
          light *= 1 + 0.5f * ((dx - cr.X) + (dy - cr.Y)) / cr.R * (1.35f - d);
      }
      const TRgb base = Mix(st.Dark, st.Light, 0.35f + 0.65f * h);
      r.Blend(x, y, base * (0.12f + 1.0f * light), a);
      mask.Cover(x, y, a);
    }
  return Keyed(r, mask);
}

TImage Coin() {
  const int n = 22;
  const float c = n / 2.0f;
  TRaster r(n, n, Hex(0x3A2A08));
  TMask mask(n, n);
  FillCircle(r, c, c, 10.5f, Hex(0x8A6414), &mask);
  FillCircle(r, c - 0.5f, c - 0.5f, 9.5f, Hex(0xF0C040));
  FillCircle(r, c, c, 7.5f, Hex(0xC8961E));
  // The coin's value: the panel counts the score in euros, 5 per coin.
  TLettering style{9, 1.8f};
  DrawLetteringCentred(r, c + 0.5f, c - 4, "5", style, Hex(0x7A5208));
  DrawLetteringCentred(r, c, c - 4.5f, "5", style, Hex(0xFFE890));
  Glow(r, c - 4, c - 4, 4, Hex(0x605030));
  return Keyed(r, mask);
}

TImage EnergyCell() {
  const int n = 26;
  TRaster r(n, n, Hex(0x081830));
  TMask mask(n, n);
  FillRoundRect(r, 5, 2, 21, 24, 4, Hex(0x1E3C70), &mask);
  FillRoundRect(r, 6.5f, 3.5f, 19.5f, 22.5f, 3, Hex(0x2E7CD8));
  FillRect(r, 10, 0.5f, 16, 3, Hex(0xA0B0C0), &mask);
  // The lightning bolt.
  FillPolygon(r, {{15, 5}, {8.5f, 14}, {12.5f, 14}, {10.5f, 21}, {17.5f, 11.5f}, {13.5f, 11.5f}},
              Hex(0xFFF4A0));
  Glow(r, 13, 13, 9, Hex(0x204060));
  return Keyed(r, mask);
}

TImage RepairKit() {
  const int n = 26;
  TRaster r(n, n, Hex(0x301010));
  TMask mask(n, n);
  FillRoundRect(r, 2, 2, 24, 24, 5, Hex(0x909498), &mask);
  FillRoundRect(r, 3.5f, 3.5f, 22.5f, 22.5f, 4, Hex(0xF4F4F0));
  FillRect(r, 10.5f, 6, 15.5f, 20, Hex(0xD82020));
  FillRect(r, 6, 10.5f, 20, 15.5f, Hex(0xD82020));
  return Keyed(r, mask);
}

TImage MissileBolt() {
  // Drawn additively, so black adds nothing; the bolt lies along heading 0.
  const int n = 24;
  TRaster r(n, n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float dx = (x + 0.5f - 14) / 9, dy = (y + 0.5f - 12) / 2.2f;
      const float d = dx * dx + dy * dy;
      if (d < 1) r.Add(x, y, Hex(0x40E0FF) * std::pow(1 - d, 1.5f));
      const float core = (x + 0.5f - 15) * (x + 0.5f - 15) / 25 + (y + 0.5f - 12) * (y + 0.5f - 12);
      if (core < 1) r.Add(x, y, Hex(0xFFFFFF) * (1 - core));
    }
  return Opaque(r);
}

TImage SmokePuff() {
  const int n = 14;
  TRaster r(n, n);
  TNoise noise(77);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float d = std::hypot(x + 0.5f - 7, y + 0.5f - 7) / 7;
      if (d >= 1) continue;
      const float v = (1 - d) * (0.6f + 0.4f * noise.Fractal(x * 0.5f, y * 0.5f, 2));
      r.At(x, y) = Hex(0x8C8680) * v;
    }
  return Opaque(r);
}

TImage Explosion() {
  const int n = 256;
  TRaster r(n, n);
  TNoise noise(555);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float dx = (x + 0.5f - 128) / 128, dy = (y + 0.5f - 128) / 128;
      const float d = std::hypot(dx, dy);
      const float angle = std::atan2(dy, dx) / (2 * kPi) + 0.5f;
      // Ragged edge and billows: the radius of the fire depends on the angle.
      const float ragged = 0.72f + 0.22f * noise.Fractal(angle * 12, 3.3f, 3, 12);
      const float billow = noise.Fractal(dx * 3 + 9, dy * 3 + 9, 4);
      float heat = 1 - d / ragged;
      heat = heat * (0.75f + 0.5f * billow);
      if (heat <= 0) continue;
      heat = std::min(heat * 1.6f, 1.0f);
      TRgb c;
      if (heat < 0.3f)
        c = Mix(Hex(0x000000), Hex(0x901808), heat / 0.3f);
      else if (heat < 0.6f)
        c = Mix(Hex(0x901808), Hex(0xF07018), (heat - 0.3f) / 0.3f);
      else if (heat < 0.85f)
        c = Mix(Hex(0xF07018), Hex(0xFFD050), (heat - 0.6f) / 0.25f);
      else
        c = Mix(Hex(0xFFD050), Hex(0xFFFFF0), (heat - 0.85f) / 0.15f);
      r.At(x, y) = c;
    }
  return Opaque(r);
}

TImage FlameStrip() {
  // Eight cells of 99 x 95, four to a row; the flame loops seamlessly because
  // time runs once around a circle in the noise.
  const int cw = 99, ch = 95;
  TRaster r(cw * 4, ch * 2);
  TNoise noise(4242);
  for (int cell = 0; cell < 8; ++cell) {
    const float t = cell / 8.0f * 2 * kPi;
    const float ty = std::cos(t) * 0.7f, tz = std::sin(t) * 0.7f;
    const int ox = (cell % 4) * cw, oy = (cell / 4) * ch;
    for (int y = 0; y < ch; ++y)
      for (int x = 0; x < cw; ++x) {
        const float u = (x + 0.5f - cw / 2.0f) / (cw / 2.0f);  // -1..1 across
        const float v = 1 - (y + 0.5f) / ch;                   // 0 at the bottom, 1 at the top
        // Turbulence bends the flame more the higher it rises, and breaks
        // its edge into tongues; the base stays broad and steady.
        const float bend = noise.Fractal3(u * 2.5f, v * 3 + ty, tz + 10, 4);
        const float lick = noise.Fractal3(u * 4, v * 5 + ty * 1.5f, tz * 1.5f, 3);
        const float uu = u + (bend - 0.5f) * 0.8f * v;
        const float width = 0.6f * std::pow(1 - v, 0.7f) + 0.02f;
        const float core = std::max(0.0f, 1 - std::abs(uu) / width);
        float heat = core * (1.2f - v) * (0.5f + 1.0f * lick);
        heat = std::clamp(heat * 1.5f, 0.0f, 1.0f);
        if (heat <= 0.02f) continue;
        TRgb c;
        if (heat < 0.35f)
          c = Mix(Hex(0x000000), Hex(0xA02008), heat / 0.35f);
        else if (heat < 0.7f)
          c = Mix(Hex(0xA02008), Hex(0xF08020), (heat - 0.35f) / 0.35f);
        else
          c = Mix(Hex(0xF08020), Hex(0xFFF0A0), (heat - 0.7f) / 0.3f);
        r.At(ox + x, oy + y) = c;
      }
  }
  return Opaque(r);
}

TImage NoPreview() {
  const int w = 150, h = 110;
  TRaster r(w, h, Hex(0x101820));
  TRandom rnd(9);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float v = rnd.Uniform() * 0.35f + ((y % 3 == 0) ? 0.0f : 0.06f);
      r.At(x, y) = r.At(x, y) + TRgb{v * 0.8f, v, v * 1.1f};
    }
  TLettering style{12, 2};
  FillRect(r, 20, 42, 130, 68, Hex(0x081018));
  DrawLetteringCentred(r, 75, 49, "NO SIGNAL", style, Hex(0x80D0F0));
  TMask solid(w, h);
  std::fill(solid.Values.begin(), solid.Values.end(), 1.0f);
  return Keyed(r, solid);
}

TImage AppIcon(int size) {
  // Drawn on a 64-unit grid; larger icons draw the ship itself larger
  // rather than enlarging the 64 x 64 picture.
  const int n = size;
  const float u = n / 64.0f;
  TRaster r(n, n, Hex(0x101828));
  TMask mask(n, n);
  FillRoundRect(r, 1 * u, 1 * u, 63 * u, 63 * u, 12 * u, Hex(0x1A2840), &mask);
  Glow(r, 20 * u, 18 * u, 40 * u, Hex(0x503070), 2);
  Stamp(r, Ship(TShipKind::Sokol, true, u), 6 * u, 6 * u, 1.1f);
  return Keyed(r, mask);
}

TImage MaskableAppIcon(int size) {
  // The panel's colour to every edge (the launcher cuts its own shape), the
  // ship inside the middle 80 %, the circle every launcher's mask keeps.
  const int n = size;
  const float inner = n * 0.72f;
  const float u = inner / 64.0f;
  const float offset = (n - inner) / 2;
  TRaster r(n, n, Hex(0x1A2840));
  Glow(r, offset + 20 * u, offset + 18 * u, 40 * u, Hex(0x503070), 2);
  Stamp(r, Ship(TShipKind::Sokol, true, u), offset + 6 * u, offset + 6 * u, 1.1f);
  return Opaque(r);
}

}  // namespace zerant::datagen
