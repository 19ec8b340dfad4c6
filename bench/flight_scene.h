// A busy flight frame as the flight screen draws it, in the game's own
// pictures (the generated data set beside the built program): the stars, the
// backdrop the mission names, fifty pickups, the ship and nine meteorites,
// twenty missiles, fifteen smoke puffs, explosions at every stage, and the
// panel's pictures and bars. Both renderers of the frame benchmark draw this
// same list.
#pragma once

#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "media/decode/picture.h"

namespace zerant::bench {

inline constexpr int kFrameW = 800, kFrameH = 600;
inline constexpr uint32_t kKeyColour = 0xFF00FF;

struct TScenePicture {
  std::string Name;
  int W = 0, H = 0;
  std::vector<uint32_t> Pixels;  // 0x00RRGGBB
  bool HasKeyPixels() const {
    for (uint32_t p : Pixels) {
      if ((p & 0xFFFFFF) == kKeyColour) return true;
    }
    return false;
  }
};

// One picture of the generated data set.
inline TScenePicture LoadScenePicture(const std::string& name) {
  TPicture picture;
  picture.LoadFromFile(std::string(ZERANT_BENCH_DATA) + name);
  return {name, picture.Width(), picture.Height(), picture.Pixels()};
}

struct TSprite {
  int Picture;  // index into TFlightScene::Pictures
  int X, Y, Angle;
};

struct TBox {
  int Picture;
  int Left, Top, Right, Bottom, Alpha;
};

struct TFlightScene {
  // Indices of the pictures below.
  enum {
    Backdrop,
    Ship,
    Met0,
    Kc = Met0 + 8,
    Energy,
    Damage,
    Missile,
    Point,
    Explosion,
    Pal01,
    Pal02,
    Sub,
    PictureCount
  };

  TFlightScene() {
    const char* names[PictureCount] = {"moonth.bmp", "SokolUSS.bmp", "MET0.bmp",  "MET1.bmp",
                                       "MET2.bmp",   "MET3.bmp",     "MET4.bmp",  "MET5.bmp",
                                       "MET6.bmp",   "MET7.bmp",     "Kc.bmp",    "Energy.bmp",
                                       "Demage.bmp", "Missile.bmp",  "Point.bmp", "Explosion.jpg",
                                       "Pal01.bmp",  "Pal02.bmp",    "Sub.jpg"};
    for (const char* name : names) Pictures.push_back(LoadScenePicture(name));

    std::mt19937 rng(99);
    const auto at = [&rng](int range) {
      return static_cast<int>(rng() % static_cast<unsigned>(range));
    };
    for (int i = 0; i < 1000; ++i) Stars.push_back({at(kFrameW), at(kFrameH)});
    // The mission file's default place for the backdrop.
    BackdropX = 100;
    BackdropY = 100;
    for (int k = 0; k < 50; ++k) {
      const int picture = k == 49 ? Energy : (k == 48 ? Damage : Kc);
      Pickups.push_back({picture, at(kFrameW), at(kFrameH), at(256)});
    }
    Objects.push_back({Ship, 400, 300, at(256)});
    for (int i = 0; i < 9; ++i)
      Objects.push_back({Met0 + i % 8, at(kFrameW), at(kFrameH), at(256)});
    for (int m = 0; m < 20; ++m) Missiles.push_back({Missile, at(kFrameW), at(kFrameH), at(256)});
    const TScenePicture& point = Pictures[Point];
    for (int i = 0; i < 15; ++i) {
      const int x = at(kFrameW), y = at(kFrameH);
      Smoke.push_back({Point, x, y, x + point.W, y + point.H, 135});
    }
    // Two flashes at each of the four stages: half-sides 10, 21, 32, 43.
    for (int i = 0; i < 8; ++i) {
      const int stage = i % 4;
      const int radius = 10 + 11 * stage, x = 80 + 90 * i, y = 150 + 40 * i;
      Explosions.push_back(
          {Explosion, x - radius, y - radius, x + radius, y + radius, 255 - 42 * stage});
    }
  }

  const TScenePicture& Of(int picture) const { return Pictures[static_cast<size_t>(picture)]; }

  struct TPoint {
    int X, Y;
  };
  std::vector<TScenePicture> Pictures;
  std::vector<TPoint> Stars;
  int BackdropX = 0, BackdropY = 0;
  std::vector<TSprite> Pickups, Objects, Missiles;
  std::vector<TBox> Smoke, Explosions;
  // The panel's bars: energy 80 and damage 35.
  int EnergyBar = 80, DamageBar = 35;
};

inline const TFlightScene& Scene() {
  static const TFlightScene scene;
  return scene;
}

}  // namespace zerant::bench
