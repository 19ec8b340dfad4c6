// Space scenes: planets and other backdrop objects, the mission previews, the
// intro picture and the end-of-mission darkening.
#include <algorithm>
#include <cmath>
#include <map>

#include "tools/datagen/art.h"
#include "tools/datagen/glyphs.h"
#include "tools/datagen/noise.h"

namespace zerant::datagen {

namespace {

constexpr float kPi = 3.14159265f;

// Returns a closure that holds the seed and colours by value and builds its TNoise anew on each
// call, so the colour depends only on (u, v). A coarse noise mixes dark to light, and wherever a
// finer noise layer rises above 0.62 the colour drops to 70% to make pits.
TSurfaceTexture RockyTexture(uint32_t seed, TRgb dark, TRgb light) {
  return [=](float u, float v) {
    TNoise n(seed);
    const float h = n.Fractal(u * 8, v * 4, 5, 8);
    const float craters = n.Fractal(u * 24 + 50, v * 12, 2, 24);
    const float pits = craters > 0.62f ? 0.7f : 1.0f;
    return Mix(dark, light, h) * pits;
  };
}

TSurfaceTexture EarthTexture(uint32_t seed) {
  return [=](float u, float v) {
    TNoise n(seed), clouds(seed + 1);
    const float h = n.Fractal(u * 6, v * 3, 5, 6);
    const float polar = std::abs(v - 0.5f) * 2;
    TRgb c = h < 0.5f ? Mix(Hex(0x0A2050), Hex(0x1F5FA0), h * 2)
                      : Mix(Hex(0x3C7830), Hex(0x8A7448), (h - 0.5f) * 2.5f);
    if (polar > 0.82f) c = Hex(0xE8F0F8);
    const float cl = clouds.Fractal(u * 10, v * 6, 4, 10);
    return Mix(c, Hex(0xF4F8FF), std::clamp((cl - 0.5f) * 3, 0.0f, 0.85f));
  };
}

// The band index t runs from 0 at v = 0 to size - 1 at v = 1, pushed up or down by at most 0.45 by
// turbulence. It needs at least two bands so that bands[i + 1] exists.
TSurfaceTexture BandTexture(uint32_t seed, std::vector<TRgb> bands) {
  return [=](float u, float v) {
    TNoise n(seed);
    const float turb = n.Fractal(u * 6, v * 10, 4, 6);
    float t = v * (bands.size() - 1) * 1.0f + (turb - 0.5f) * 0.9f;
    // The cap just below size - 1 keeps i + 1 in range. With five bands, v = 1 gives t = 3.999 and
    // i = 3, so bands[3] and bands[4] are mixed.
    t = std::clamp(t, 0.0f, static_cast<float>(bands.size() - 1) - 0.001f);
    const int i = static_cast<int>(t);
    const float f = t - i;
    // A fast sine in v dims each band between 85% and 100%, drawing thin stripes inside the broad
    // bands.
    const float wave = 0.5f + 0.5f * std::sin(v * 60 + turb * 8);
    return Mix(bands[i], bands[i + 1], f) * (0.85f + 0.15f * wave);
  };
}

TSurfaceTexture LavaTexture(uint32_t seed) {
  return [=](float u, float v) {
    TNoise n(seed);
    const float h = n.Fractal(u * 8, v * 4, 5, 8);
    // A crack is where a second noise lies within 0.03 of its midpoint. At the very centre (crack
    // = 0) it is pure yellow, and it turns red towards the 0.03 edge.
    const float crack = std::abs(n.Fractal(u * 5 + 7, v * 2.5f, 4, 5) - 0.5f);
    TRgb c = Mix(Hex(0x1A1412), Hex(0x4A3A34), h);
    // Glowing cracks are bright enough to show on the night side as well.
    if (crack < 0.03f) c = Mix(Hex(0xFFD040), Hex(0xE03808), crack / 0.03f) * 3.0f;
    return c;
  };
}

// Rings: the back half is painted before the planet, the front half after.
void PaintRing(TRaster& r, TMask& mask, float cx, float cy, float a, float b, float inner,
               TRgb colour, uint32_t seed, bool front) {
  TNoise n(seed);
  for (int y = 0; y < r.Height(); ++y) {
    // The front pass takes rows whose centre lies at or below cy, and the back pass takes the rows
    // above. So with cy = 60, row 59 (centre 59.5) is painted only behind the planet.
    if ((y + 0.5f >= cy) != front) continue;
    for (int x = 0; x < r.Width(); ++x) {
      // d is the distance in ellipse units. For the ice giant (a = 110, b = 26, inner 0.62), a
      // pixel 80 to the right on the centre row has d = 0.73, so it lies on the ring.
      const float dx = (x + 0.5f - cx) / a, dy = (y + 0.5f - cy) / b;
      const float d = std::sqrt(dx * dx + dy * dy);
      if (d > 1 || d < inner) continue;
      // The noise is sampled only by distance across the ring, scaled to 14 units, so ringlets
      // stay concentric. The shade at the 0.38 cutoff is 0.79.
      const float band = n.Fractal((d - inner) / (1 - inner) * 14, 0.5f, 3);
      if (band < 0.38f) continue;  // gaps between the ringlets show the stars
      const float shade = 0.6f + 0.5f * band;
      r.Blend(x, y, colour * shade, 1);
      mask.Cover(x, y, 1);
    }
  }
}

// A RingA of 0 means the planet has no rings; PaintPlanet checks RingA > 0 before painting them.
struct TPlanetSpec {
  int Width, Height;
  float Radius;
  TSurfaceTexture Texture;
  TRgb Atmosphere;
  float RingA = 0, RingB = 0, RingInner = 0;  // ellipse of the rings, if any
  TRgb RingColour{};
};

// Back ring, sphere, then front ring, so the planet hides the far half and the near half crosses
// it. Both ring passes use the same seed, so their ringlets line up.
TImage PaintPlanet(const TPlanetSpec& p, uint32_t seed) {
  TRaster r(p.Width, p.Height, Hex(0x04040A));
  TMask mask(p.Width, p.Height);
  const float cx = p.Width / 2.0f, cy = p.Height / 2.0f;
  TSphereStyle style;
  style.Atmosphere = p.Atmosphere;
  if (p.RingA > 0)
    PaintRing(r, mask, cx, cy, p.RingA, p.RingB, p.RingInner, p.RingColour, seed, false);
  PaintSphere(r, &mask, cx, cy, p.Radius, style, p.Texture);
  if (p.RingA > 0)
    PaintRing(r, mask, cx, cy, p.RingA, p.RingB, p.RingInner, p.RingColour, seed, true);
  return Keyed(r, mask);
}

// The disc has radius 42 and is centred in a 170-pixel square. The limb term is 1 at the centre
// and 0 at the rim, so brightness falls from 1.0 to 0.7 and the colour reddens towards the edge.
TImage Sun() {
  const int n = 170;
  const float c = n / 2.0f, radius = 42;
  TRaster r(n, n);
  TNoise noise(31);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float dx = x + 0.5f - c, dy = y + 0.5f - c;
      const float d = std::hypot(dx, dy);
      // This maps the angle to 0..1 so the streamer noise wraps once around the sun.
      const float angle = std::atan2(dy, dx) / (2 * kPi) + 0.5f;
      if (d <= radius) {
        const float gran = noise.Fractal(x * 0.18f, y * 0.18f, 3);
        const float limb = std::sqrt(1 - (d / radius) * (d / radius));
        r.At(x, y) =
            Mix(Hex(0xF06010), Hex(0xFFF0B0), 0.4f * limb + 0.5f * gran) * (0.7f + 0.3f * limb);
      } else {
        // The corona flickers out in streamers.
        const float streak = noise.Fractal(angle * 20, d * 0.02f, 3, 20);
        // The corona fades with the cube of distance. At the picture's edge midpoint (d = 85) the
        // base factor is about 0.12 before the streak term.
        const float fall = std::pow(radius / d, 3.0f) * (0.6f + 0.9f * streak);
        r.At(x, y) = Hex(0xFFA040) * fall;
      }
    }
  TMask mask(n, n);
  // Only pixels whose channel sum exceeds 0.45 go into the mask. Since the corona fades fast, the
  // kept shape is the disc plus the brighter streamers.
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const TRgb& p = r.At(x, y);
      // Faint corona would cover the stars with a dark box: leave it out.
      if (p.R + p.G + p.B > 0.45f) mask.At(x, y) = 1;
    }
  return Keyed(r, mask);
}

// A truss carries four panels, each 20 wide, at x = 8, 30, 100 and 122, followed by an elliptical
// ring of radii 34 by 22 whose hole starts at 0.78 of that.
TImage Station() {
  const int w = 150, h = 110;
  TRaster r(w, h, Hex(0x0A0C10));
  TMask mask(w, h);
  const float cx = 75, cy = 55;
  // Solar wings on a long truss.
  FillRect(r, 4, 52, 146, 58, Hex(0x6A6E76), &mask);
  for (float x : {8.0f, 30.0f, 100.0f, 122.0f}) {
    FillRect(r, x, 30, x + 20, 80, Hex(0x1C2C5C), &mask);
    for (int i = 0; i < 5; ++i)
      DrawLine(r, {x, 30 + i * 10.0f}, {x + 20, 30 + i * 10.0f}, 1, Hex(0x5070B0));
    DrawLine(r, {x + 10, 30}, {x + 10, 80}, 1, Hex(0x5070B0));
  }
  // The living ring and its spokes.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float a = Coverage(x, y, [&](float px, float py) {
        const float d = std::hypot((px - cx) / 34, (py - cy) / 22);
        return d <= 1 && d >= 0.78f;
      });
      if (a <= 0) continue;
      // Light falls from the top: lit is 1.1 at the ring's top (y = 33) and about 0.37 at its
      // bottom (y = 77).
      const float lit = 1.1f - (y - cy + 22) / 60.0f;
      r.Blend(x, y, Hex(0xB8BCC4) * lit, a);
      mask.Cover(x, y, a);
    }
  // The spokes sit at quarter-turn steps, offset by 0.4 rad, and reach 28 by 18, just inside the
  // ring's hole.
  for (float ang = 0; ang < 2 * kPi; ang += kPi / 2)
    DrawLine(r, {cx, cy}, {cx + std::cos(ang + 0.4f) * 28, cy + std::sin(ang + 0.4f) * 18}, 2,
             Hex(0x8C9098), &mask);
  FillCircle(r, cx, cy, 9, Hex(0xC8CCD4), &mask);
  FillCircle(r, cx - 2, cy - 2, 4, Hex(0xF0F4F8));
  TRandom rnd(8);
  // The windows sit on an ellipse of 31 by 20, which is 0.91 of both ring radii, so every window
  // lands inside the ring band.
  for (int i = 0; i < 14; ++i) {  // lit windows around the ring
    const float ang = rnd.Range(0, 2 * kPi);
    r.Add(static_cast<int>(cx + std::cos(ang) * 31), static_cast<int>(cy + std::sin(ang) * 20),
          Hex(0xFFE080));
  }
  return Keyed(r, mask);
}

TImage TwinMoons() {
  TRaster r(190, 130, Hex(0x04040A));
  TMask mask(190, 130);
  TSphereStyle style;
  // The two discs are placed so they don't overlap: the large one spans x 68..172 and the small
  // one x 14..66.
  PaintSphere(r, &mask, 120, 72, 52, style, RockyTexture(61, Hex(0x302A38), Hex(0xA898B8)));
  PaintSphere(r, &mask, 40, 36, 26, style, RockyTexture(62, Hex(0x3A3020), Hex(0xC8B088)));
  return Keyed(r, mask);
}

}  // namespace

// Picks a backdrop by file name. Any other name returns an empty TImage, which MissionPreview
// detects through its zero Width. Each planet is painted with the same seed as its texture.
TImage Backdrop(const std::string& name) {
  if (name == "moonth.bmp")
    return PaintPlanet({112, 112, 54, RockyTexture(11, Hex(0x38383C), Hex(0xB4B4B0)), {}}, 11);
  if (name == "home_planet.bmp")
    return PaintPlanet({150, 150, 72, EarthTexture(12), Hex(0x5AA0FF)}, 12);
  if (name == "lava_moon.bmp")
    return PaintPlanet({110, 110, 52, LavaTexture(13), Hex(0x802000)}, 13);
  if (name == "ice_giant.bmp")
    return PaintPlanet({230, 120, 52,
                        BandTexture(14, {Hex(0x80C8D8), Hex(0xA8E0E8), Hex(0x6AB0C8), Hex(0xC0E8F0),
                                         Hex(0x5898B8)}),
                        Hex(0x70D0FF), 110, 26, 0.62f, Hex(0xA0B8C8)},
                       14);
  if (name == "twin_moons.bmp") return TwinMoons();
  if (name == "zerant.bmp")
    return PaintPlanet({260, 150, 64,
                        BandTexture(15, {Hex(0x301848), Hex(0x7A3C9C), Hex(0xC070C8), Hex(0x5A2880),
                                         Hex(0x9858B0), Hex(0x281038)}),
                        Hex(0xD080FF), 126, 34, 0.6f, Hex(0xE0B0F0)},
                       15);
  if (name == "ringed_planet.bmp")
    return PaintPlanet({220, 120, 50,
                        BandTexture(16, {Hex(0xC8A870), Hex(0xE0C890), Hex(0xB08850), Hex(0xD8B880),
                                         Hex(0xA07848)}),
                        Hex(0xFFE0A0), 106, 28, 0.6f, Hex(0xD0C0A0)},
                       16);
  if (name == "gas_giant.bmp")
    return PaintPlanet({200, 200, 96,
                        BandTexture(17, {Hex(0x803010), Hex(0xD88040), Hex(0xF0C080), Hex(0xB05820),
                                         Hex(0xE8A060), Hex(0x904018), Hex(0xD09058)}),
                        Hex(0xFFA060)},
                       17);
  if (name == "red_planet.bmp")
    return PaintPlanet(
        {136, 136, 64, RockyTexture(18, Hex(0x581C10), Hex(0xD87040)), Hex(0xFF9070)}, 18);
  if (name == "ice_planet.bmp")
    return PaintPlanet(
        {124, 124, 58, RockyTexture(19, Hex(0x6888A8), Hex(0xF0F8FF)), Hex(0xC0E8FF)}, 19);
  if (name == "sun.bmp") return Sun();
  if (name == "station.bmp") return Station();
  return {};
}

TImage MissionPreview(const std::string& backdrop, int meteorites, uint32_t seed) {
  const int w = 150, h = 110;
  TRaster r(w, h, Hex(0x020308));
  TRandom rnd(seed);
  PaintNebula(r, seed, Hex(0x3A1050), Hex(0x103A60), 0.8f, 0.6f);
  PaintStars(r, seed, 120);
  const TImage object = Backdrop(backdrop);
  if (object.Width > 0) {
    // The object is fitted into 80% of the height and 75% of the width. For zerant.bmp (260 by
    // 150) the factors are 0.587 and 0.433, so 0.433 wins: the planet is drawn about 113 by 65
    // with its right edge 6 pixels from the border.
    const float scale = std::min(0.8f * h / object.Height, 0.75f * w / object.Width);
    Stamp(r, object, w - object.Width * scale - 6, (h - object.Height * scale) / 2, scale);
  }
  // Each meteorite takes a shape from Meteorite(0..7) and a position kept at least 4 pixels from
  // the top-left edges.
  for (int i = 0; i < meteorites; ++i) {
    const TImage rock = Meteorite(rnd.Below(8));
    Stamp(r, rock, rnd.Range(4, w - 24), rnd.Range(4, h - 24), 0.35f);
  }
  Stamp(r, Ship(TShipKind::Sokol, true), 10, h / 2.0f - 10, 0.45f);
  // A thin frame so the preview reads as a screen inside the display.
  for (int x = 0; x < w; ++x) r.At(x, 0) = r.At(x, h - 1) = Hex(0x304050);
  for (int y = 0; y < h; ++y) r.At(0, y) = r.At(w - 1, y) = Hex(0x304050);
  return Opaque(r);
}

TImage IntroBackground() {
  const int w = 638, h = 478;
  TRaster r(w, h, Hex(0x010208));
  PaintNebula(r, 7, Hex(0x5A1870), Hex(0x1850A0), 0.9f, 1.2f);
  PaintStars(r, 7, 900);
  Glow(r, 520, 90, 160, Hex(0xFFD8A0) * 0.35f, 2.5f);  // a distant sun
  Glow(r, 520, 90, 30, Hex(0xFFFFF0), 2.0f);
  TSphereStyle style;
  style.LightX = 0.7f, style.LightY = -0.55f;
  style.Atmosphere = Hex(0x60A8FF);
  // This sphere of radius 330 is centred at y = 640, below the 478-pixel picture, so only its top
  // arc shows, from y = 310 down. Its light comes from the upper right, where the sun glows at
  // (520, 90).
  PaintSphere(r, nullptr, 120, 640, 330, style, EarthTexture(21));
  PaintSphere(r, nullptr, 400, 180, 26, style, RockyTexture(22, Hex(0x302C2C), Hex(0xA8A098)));
  // A flight of three ships crossing towards the sun.
  const TImage ship = Ship(TShipKind::Sokol, true);
  Stamp(r, ship, 240, 270, 1.0f);
  Stamp(r, ship, 205, 300, 0.8f);
  Stamp(r, ship, 270, 312, 0.7f);
  return Opaque(r);
}

TImage Darkening() {
  // Subtracted at alpha 200: a mid grey dims the frame, the edges a little
  // more than the middle where the end text stands.
  const int w = 200, h = 150;
  TRaster r(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float dx = (x + 0.5f - w / 2.0f) / (w / 2.0f), dy = (y + 0.5f - h / 2.0f) / (h / 2.0f);
      // v is 0.55 at the centre, 0.65 at the middle of each edge, and nearly 0.75 at the corners,
      // where dx² + dy² approaches 2.
      const float v = 0.55f + 0.2f * std::min(1.0f, (dx * dx + dy * dy) / 2);
      r.At(x, y) = TRgb{v, v, v};
    }
  return Opaque(r);
}

}  // namespace zerant::datagen
