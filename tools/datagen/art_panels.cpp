// Consoles, menu plates and windows: everything built from brushed steel,
// dark glass and lettering.
#include <algorithm>
#include <cmath>

#include "tools/datagen/art.h"
#include "tools/datagen/glyphs.h"
#include "tools/datagen/noise.h"

namespace zerant::datagen {

namespace {

constexpr float kPi = 3.14159265f;

// Light steel under every black button text.
const TRgb kButtonSteel = Hex(0x828E9C);

// Brushed metal with a bevel: light top-left edge, dark bottom-right edge.
void SteelPlate(TRaster& r, int x0, int y0, int x1, int y1, TRgb base, uint32_t seed,
                int bevel = 3) {
  TNoise grain(seed);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      if (!r.Inside(x, y)) continue;
      const float brush = grain.Value(x * 0.02f, y * 0.9f) - 0.5f;
      const float fall = 1.06f - 0.12f * (y - y0) / float(std::max(1, y1 - y0));
      TRgb c = base * (fall + brush * 0.08f);
      const int dl = x - x0, dt = y - y0, dr = x1 - 1 - x, db = y1 - 1 - y;
      if (std::min(dl, dt) < bevel && std::min(dl, dt) <= std::min(dr, db))
        c = Mix(c, Hex(0xFFFFFF), 0.35f);
      else if (std::min(dr, db) < bevel)
        c = Mix(c, Hex(0x000000), 0.4f);
      r.At(x, y) = c;
    }
}

void Rivet(TRaster& r, float x, float y) {
  FillCircle(r, x, y, 2.2f, Hex(0x303438));
  FillCircle(r, x - 0.4f, y - 0.4f, 1.4f, Hex(0xD0D4D8));
}

// Large lettering in polished metal with a coloured glow behind it.
void DrawTitle(TRaster& r, float cx, float y, const std::string& text, float height, TRgb glow) {
  TLettering style{height, height * 0.16f, 0.3f, 0.12f};
  TRaster letters(r.Width(), r.Height());
  TMask mask(r.Width(), r.Height());
  DrawLetteringCentred(letters, cx, y, text, style, Hex(0xFFFFFF), &mask);
  // Glow first, so the letters sit on it.
  const float w = LetteringWidth(text, style);
  for (int i = 0; i < 6; ++i)
    Glow(r, cx - w / 2 + w * (i + 0.5f) / 6, y + height / 2, height * 0.9f, glow * 0.22f, 2);
  for (int py = 0; py < r.Height(); ++py)
    for (int px = 0; px < r.Width(); ++px) {
      const float a = mask.At(px, py);
      if (a <= 0) continue;
      const float t = (py - y) / height;  // chrome: bright sky above a dark horizon
      TRgb c = t < 0.5f ? Mix(Hex(0xFFFFFF), Hex(0x9CB4D0), t * 2)
                        : Mix(Hex(0x304868), Hex(0xC8DCF0), (t - 0.5f) * 2);
      r.Blend(px, py, c, a);
    }
}

void Screen(TRaster& r, int x0, int y0, int x1, int y1, TRgb tint) {
  FillRoundRect(r, x0 - 3, y0 - 3, x1 + 3, y1 + 3, 5, Hex(0x14161A));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const float scan = (y % 2) ? 0.85f : 1.0f;
      r.At(x, y) = tint * (0.12f * scan);
    }
}

}  // namespace

TImage IntroTitle() {
  TRaster r(250, 80, Hex(0x06080E));
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 250; ++x)
      if (x < 3 || y < 3 || x >= 247 || y >= 77) r.At(x, y) = Hex(0x5A6878);
  FillRect(r, 5, 5, 245, 6, Hex(0xE07020));
  FillRect(r, 5, 74, 245, 75, Hex(0xE07020));
  DrawTitle(r, 125, 16, "ZERANT", 40, Hex(0x4090FF));
  TLettering small{6, 1.2f};
  DrawLetteringCentred(r, 125, 63, "A SPACE SHOOTER", small, Hex(0x90A8C0));
  return Opaque(r);
}

TImage IntroPanel() {
  // A cockpit console: its top edge dips in the middle so the view through
  // the canopy stays open; above the edge it is see-through.
  const int w = 800, h = 360;
  TRaster r(w, h);
  TMask mask(w, h);
  auto top = [](float x) {
    const float t = (x - 400) / 400;
    return 78 * std::cos(t * kPi / 2) * std::cos(t * kPi / 2) + 4;
  };
  TNoise grain(5);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float a = Coverage(x, y, [&](float px, float py) { return py >= top(px); });
      if (a <= 0) continue;
      const float edge = y - top(x + 0.5f);
      TRgb c = Mix(Hex(0x4A5260), Hex(0x1C2028), std::min(1.0f, y / 300.0f));
      c = c * (0.95f + 0.1f * grain.Value(x * 0.02f, y * 0.8f));
      if (edge < 4)
        c = Mix(Hex(0xC8D0DC), c, edge / 4);  // polished lip
      else if (edge < 7)
        c = Hex(0x101216);
      r.Blend(x, y, c, a);
      mask.Cover(x, y, a);
    }
  // Radar in the middle.
  const float rx = 400, ry = 215, rr = 72;
  FillCircle(r, rx, ry, rr + 8, Hex(0x202428));
  FillCircle(r, rx, ry, rr + 4, Hex(0x5A6270));
  FillCircle(r, rx, ry, rr, Hex(0x04160A));
  for (float k : {0.33f, 0.66f, 1.0f})
    for (int i = 0; i < 360; ++i) {
      const float a = i * kPi / 180;
      r.Add(static_cast<int>(rx + std::cos(a) * rr * k),
            static_cast<int>(ry + std::sin(a) * rr * k), Hex(0x104A20));
    }
  DrawLine(r, {rx - rr, ry}, {rx + rr, ry}, 1, Hex(0x145A28));
  DrawLine(r, {rx, ry - rr}, {rx, ry + rr}, 1, Hex(0x145A28));
  for (int i = 0; i < 40; ++i) {  // the sweep with its fading trail
    const float a = -0.6f - i * 0.025f;
    DrawLine(r, {rx, ry}, {rx + std::cos(a) * rr, ry + std::sin(a) * rr}, 2,
             Hex(0x30FF70) * (0.5f * (1 - i / 40.0f)));
  }
  for (auto [bx, by] : {std::pair{430.0f, 180.0f}, {370.0f, 250.0f}, {455.0f, 240.0f}})
    Glow(r, bx, by, 6, Hex(0x80FFA0), 1.5f);
  // Two side screens with bars and readouts.
  Screen(r, 110, 150, 290, 260, Hex(0x40A0FF));
  for (int i = 0; i < 6; ++i) {
    const float hgt = 20 + 60 * std::fabs(std::sin(i * 1.7f + 0.4f));
    FillRect(r, 122 + i * 27, 250 - hgt, 140 + i * 27, 250, Hex(0x2870C0));
    FillRect(r, 122 + i * 27, 250 - hgt, 140 + i * 27, 252 - hgt, Hex(0x9CD8FF));
  }
  Screen(r, 510, 150, 690, 260, Hex(0xFFA040));
  TLettering small{9, 1.6f};
  DrawLettering(r, 522, 162, "NAV  OK", small, Hex(0xFFB050));
  DrawLettering(r, 522, 180, "SHIELD 100", small, Hex(0xFFB050));
  DrawLettering(r, 522, 198, "ENGINE  ON", small, Hex(0xFFB050));
  DrawLettering(r, 522, 216, "WEAPONS", small, Hex(0xFFB050));
  DrawLettering(r, 522, 234, "SECTOR 7", small, Hex(0xFF7030));
  // Rows of switches with their lamps.
  TRandom rnd(12);
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < 14; ++i) {
      const float x = 60 + i * 24 + (i >= 7 ? 400 : 0) - (i >= 7 ? 168 : 0);
      const float y = 292 + row * 28;
      FillRoundRect(r, x, y, x + 18, y + 14, 3, Hex(0x2A2E34));
      FillRoundRect(r, x + 1, y + 1, x + 17, y + 12, 2, Hex(0x646C78));
      static const uint32_t lamps[] = {0x30FF60, 0xFFB020, 0xFF3020, 0x40A0FF};
      const TRgb lamp = Hex(lamps[rnd.Below(4)]);
      FillCircle(r, x + 9, y + 6.5f, 2.5f, lamp);
      Glow(r, x + 9, y + 6.5f, 7, lamp * 0.35f, 2);
    }
  TLettering plate{12, 2.2f, 0.4f};
  FillRoundRect(r, 340, 310, 460, 338, 4, Hex(0x14161A));
  DrawLetteringCentred(r, 400, 318, "ZERANT", plate, Hex(0xC8D4E0));
  for (float x : {20.0f, 780.0f}) Rivet(r, x, 120), Rivet(r, x, 340);
  return Keyed(r, mask);
}

TImage MenuBackground() {
  const int w = 800, h = 600;
  TRaster r(w, h, Hex(0x02030A));
  PaintNebula(r, 3, Hex(0x4A1468), Hex(0x104884), 1.0f, 1.3f);
  PaintStars(r, 3, 1100);
  TSphereStyle style;
  style.LightX = -0.7f, style.LightY = -0.45f;
  style.Atmosphere = Hex(0xFFA060);
  PaintSphere(r, nullptr, 640, 420, 150, style, [](float u, float v) {
    TNoise n(41);
    const float turb = n.Fractal(u * 6, v * 10, 4, 6);
    const float t = v * 5 + (turb - 0.5f);
    return Mix(Hex(0xB05020), Hex(0xF0C080), 0.5f + 0.5f * std::sin(t * 3.1f));
  });
  DrawTitle(r, 575, 88, "ZERANT", 58, Hex(0x4090FF));
  TLettering sub{10, 1.8f, 0.5f};
  DrawLetteringCentred(r, 575, 164, "A SPACE SHOOTER", sub, Hex(0xA8C0DC));

  // Light steel behind the black texts of the main menu's buttons. It lies
  // inside the sub-screens' window (40, 40)-(760, 500), so nothing of it
  // peeks out beside that window. Back and Start stand on the window's own
  // footer: the main menu, which shows neither, has no pads for them.
  SteelPlate(r, 40, 40, 338, 264, kButtonSteel, 1);
  FillRect(r, 42, 46, 45, 258, Hex(0xE07020));
  for (auto [x, y] : {std::pair{328.0f, 50.0f}, {328.0f, 254.0f}}) Rivet(r, x, y);
  // Two burners at the bottom left, where the menu flames rise.
  for (float x : {59.0f, 149.0f}) {
    FillRoundRect(r, x - 34, 582, x + 34, 600, 4, Hex(0x262A30));
    FillRoundRect(r, x - 30, 585, x + 30, 600, 3, Hex(0x0C0C0E));
    for (int i = -3; i <= 3; ++i) DrawLine(r, {x + i * 8, 586}, {x + i * 8, 599}, 2, Hex(0x3A3E44));
    Glow(r, x, 592, 26, Hex(0x803010) * 0.6f, 2);
  }
  return Opaque(r);
}

TImage WindowBackground() {
  // Drawn at (40, 40) behind the choice, about and information screens: a
  // dark body for the white texts, and below it a steel footer from y = 440
  // to 500 for the black texts of Back (x = 50) and Start (x = 650), which
  // stand at y = 450 on every screen that shows this window.
  const int w = 720, h = 460, body = 400;
  TRaster r(w, h);
  VerticalGradient(r, Hex(0x141C2A), Hex(0x0A0E16));
  for (int y = 0; y < body; ++y)
    for (int x = 0; x < w; ++x)
      if (x % 24 == 0 || y % 24 == 0) r.At(x, y) = r.At(x, y) + Hex(0x0A1018);
  SteelPlate(r, 0, body, w, h, kButtonSteel, 2);
  FillRect(r, 9, body + 8, 12, h - 8, Hex(0xE07020));
  FillRect(r, w - 12, body + 8, w - 9, h - 8, Hex(0xE07020));
  SteelPlate(r, 0, 0, w, 6, Hex(0x7A8694), 4, 2);
  SteelPlate(r, 0, body - 6, w, body, Hex(0x7A8694), 4, 2);
  SteelPlate(r, 0, 0, 6, body, Hex(0x7A8694), 4, 2);
  SteelPlate(r, w - 6, 0, w, body, Hex(0x7A8694), 4, 2);
  // Orange corner brackets.
  for (auto [x, y, sx, sy] : {std::tuple{8, 8, 1, 1},
                              {w - 9, 8, -1, 1},
                              {8, body - 9, 1, -1},
                              {w - 9, body - 9, -1, -1}}) {
    DrawLine(r, {float(x), float(y)}, {float(x + 30 * sx), float(y)}, 3, Hex(0xE07020));
    DrawLine(r, {float(x), float(y)}, {float(x), float(y + 30 * sy)}, 3, Hex(0xE07020));
  }
  return Opaque(r);
}

TImage DisplayFrame() {
  // The screen is centred on (83, 72) of the picture, so on (133, 122) and
  // (133, 322) of the choice screen. Below it a strip carries the two arrow
  // buttons (black text on light pads) and the white counter between them.
  const int w = 186, h = 182;
  TRaster r(w, h);
  SteelPlate(r, 0, 0, w, h, Hex(0x4A5462), 6);
  FillRoundRect(r, 4, 4, 162, 140, 6, Hex(0x101418));
  for (int y = 8; y < 136; ++y)
    for (int x = 8; x < 158; ++x) {
      const float d = std::hypot((x - 83) / 80.0f, (y - 72) / 70.0f);
      r.At(x, y) = Hex(0x0C1828) * (1.1f - 0.5f * d) * ((y % 2) ? 0.9f : 1.0f);
    }
  // Status lamps down the right edge.
  for (int i = 0; i < 6; ++i) {
    const TRgb lamp = i < 4 ? Hex(0x30E060) : Hex(0xFFA020);
    FillCircle(r, 174, 14 + i * 20.0f, 3, lamp * 0.8f);
    Glow(r, 174, 14 + i * 20.0f, 7, lamp * 0.3f);
  }
  SteelPlate(r, 0, 141, 50, 180, Hex(0x9AA6B4), 21, 2);
  SteelPlate(r, 127, 141, 184, 180, Hex(0x9AA6B4), 22, 2);
  FillRoundRect(r, 52, 143, 123, 178, 4, Hex(0x0A0E14));
  return Opaque(r);
}

TImage TextPanel() {
  // Dark glass for white texts from x = 10 of the panel on; the lower area
  // is recessed for the mission description box.
  const int w = 330, h = 190;
  TRaster r(w, h);
  // Neutral charcoal rather than navy, so the blue bars stand out from it.
  VerticalGradient(r, Hex(0x2C2C30), Hex(0x18181C));
  FillRect(r, 0, 0, w, 20, Hex(0x1E3A4A));
  FillRect(r, 0, 20, w, 21, Hex(0xE07020));
  // A faint groove marks where the description box stands on the lower one.
  FillRect(r, 4, 106, w - 4, 107, Hex(0x2A3848));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (x < 2 || y < 2 || x >= w - 2 || y >= h - 2) r.At(x, y) = Hex(0x7A8694);
  return Opaque(r);
}

TImage ButtonGlow() {
  // Stretched into the rectangle of the button under the mouse and added:
  // a bright underline with a faint haze, leaving the middle dark so the
  // white text keeps its contrast.
  const int w = 128, h = 40;
  TRaster r(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float across = 1 - std::pow(std::abs((x + 0.5f - w / 2.0f) / (w / 2.0f)), 3.0f);
      const float line = std::exp(-std::pow((y - 36.5f) / 1.6f, 2.0f));
      const float haze = 0.10f * std::exp(-std::pow((y - 36.0f) / 8.0f, 2.0f));
      r.At(x, y) = Hex(0xFFA040) * (across * (line * 0.9f + haze));
    }
  return Opaque(r);
}

TImage LeftInstrumentPanel() {
  // Bottom left of the flight screen: the energy bar is drawn from x 7 to
  // 107 at y 551..561 and the damage bar at y 577..587 (picture top at 536).
  const int w = 150, h = 64;
  TRaster r(w, h, Hex(0x101216));
  TMask mask(w, h);
  FillPolygon(r, {{0, 0}, {122, 0}, {148, h}, {0, h}}, Hex(0x3A424E), &mask);
  FillPolygon(r, {{0, 0}, {122, 0}, {123, 2}, {0, 2}}, Hex(0x9AA6B4));
  TLettering label{7, 1.3f, 0.4f};
  DrawLettering(r, 7, 4, "ENERGY", label, Hex(0x80B8FF));
  DrawLettering(r, 7, 30, "DAMAGE", label, Hex(0xFF8070));
  for (int top : {14, 40}) {
    FillRect(r, 5, top, 110, top + 13, Hex(0x0A0C10));
    for (int x = 7; x <= 107; x += 10) FillRect(r, x, top + 11, x + 1, top + 13, Hex(0x3A404A));
  }
  FillCircle(r, 124, 20, 3, Hex(0x30E060));
  Glow(r, 124, 20, 8, Hex(0x30E060) * 0.4f);
  return Keyed(r, mask);
}

TImage RightInstrumentPanel() {
  // Bottom right: white score text at (710, 550) and the cheat state at
  // (710, 576) stand in the two dark windows (picture left edge at 650).
  const int w = 150, h = 64;
  TRaster r(w, h, Hex(0x101216));
  TMask mask(w, h);
  FillPolygon(r, {{28, 0}, {w, 0}, {w, h}, {2, h}}, Hex(0x3A424E), &mask);
  FillPolygon(r, {{28, 0}, {w, 0}, {w, 2}, {27, 2}}, Hex(0x9AA6B4));
  for (int top : {11, 37}) FillRect(r, 56, top, 148, top + 17, Hex(0x0A0C10));
  const TImage coin = Coin();
  Stamp(r, coin, 34, 12, 0.7f);
  FillCircle(r, 42, 46, 4, Hex(0xC03020));
  Glow(r, 42, 46, 9, Hex(0xFF4020) * 0.4f);
  return Keyed(r, mask);
}

TImage CreditCard(const std::string& name) {
  const int w = 150, h = 120;
  TRaster r(w, h, Hex(0x000000));
  if (name == "Cerne.jpg") return Opaque(r);  // the black pause between two turns
  PaintNebula(r, 50 + static_cast<uint32_t>(name.size()), Hex(0x301048), Hex(0x0C3058), 0.7f, 0.5f);
  PaintStars(r, name.size() * 3, 90);
  TLettering small{7, 1.3f, 0.45f};
  if (name == "Logo.jpg") {
    for (int i = 0; i < 720; ++i) {  // an orbit around a planet, the team's emblem
      const float a = i * kPi / 360;
      FillCircle(r, 75 + std::cos(a) * 50, 50 + std::sin(a) * 16, 1.1f, Hex(0xE07020));
    }
    TSphereStyle style;
    style.Atmosphere = Hex(0x60A0FF);
    PaintSphere(r, nullptr, 75, 50, 26, style,
                [](float, float v) { return Mix(Hex(0x2050A0), Hex(0x80C0F0), v); });
    DrawLetteringCentred(r, 75, 92, "ZERANT TEAM", {9, 1.7f}, Hex(0xE8F0FF));
  } else if (name == "Zerant_3.jpg") {
    DrawTitle(r, 75, 36, "ZERANT", 21, Hex(0x4090FF));
    DrawLetteringCentred(r, 75, 74, "PART III", small, Hex(0xFFB050));
    DrawLetteringCentred(r, 75, 90, "THE RING OF ZERANT", small, Hex(0xA8C0DC));
  } else if (name == "ShipLogo.jpg") {
    Stamp(r, Ship(TShipKind::Sokol, true), 27, 8, 2.0f);
    DrawLetteringCentred(r, 75, 104, "SOKOL USS", {9, 1.7f}, Hex(0xE8F0FF));
  } else if (name == "Lumeno.jpg") {
    DrawTitle(r, 75, 30, "LUMENO", 22, Hex(0xFF9040));
    DrawLetteringCentred(r, 75, 72, "PICTURES AND", small, Hex(0xA8C0DC));
    DrawLetteringCentred(r, 75, 84, "SOUNDS MADE", small, Hex(0xA8C0DC));
    DrawLetteringCentred(r, 75, 96, "BY PROGRAM", small, Hex(0xA8C0DC));
  } else if (name == "VornNames.jpg") {
    DrawLetteringCentred(r, 75, 12, "CREDITS", {10, 1.8f}, Hex(0xFFB050));
    const char* lines[] = {"CODE", "GRAPHICS", "SOUND", "MISSIONS", "THE ZERANT TEAM"};
    for (int i = 0; i < 5; ++i)
      DrawLetteringCentred(r, 75, 34 + i * 15.0f, lines[i], small,
                           i == 4 ? Hex(0xE8F0FF) : Hex(0xA8C0DC));
  }
  return Opaque(r);
}

}  // namespace zerant::datagen
