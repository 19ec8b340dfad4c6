// A fresh world for every mission: meteorites, stars, pickups; missiles and
// smoke cleared. The order of the random draws is part of the game: the same
// mission started after the same draws lays out the same world.
#include <string>

#include "world/world.h"

namespace zerant {

namespace {

// Each velocity component: 8 to 14 pixels per tick right or down, or 0 to 7
// left or up (0 twice as often as the others).
int MeteoriteSpeed(int r) {
  return r > 15 ? r / 2 : -(r / 2);
}

}  // namespace

void TWorld::metGen(int index) {
  // A new meteorite enters at the left edge. Rotation and Bounds follow on
  // the next tick, so a meteorite respawned in the collision pass keeps its
  // old rectangle until then.
  TSpaceObject& meteorite = Objects[index];
  meteorite.Picture = "MET" + std::to_string(Random(8)) + ".bmp";
  meteorite.Angle = Random(360);
  meteorite.X = 0;
  meteorite.Y = Random(600);
  meteorite.VX = MeteoriteSpeed(Random(30));
  meteorite.VY = MeteoriteSpeed(Random(30));
}

void TWorld::PointsDelete() {
  for (int i = 1; i <= kSmokePuffCapacity; ++i) SmokePuffs[i].Active = false;
}

void TWorld::MapGen() {
  for (int i = 2; i <= ObjectsInUse(); ++i) metGen(i);

  // All of them, however few are drawn.
  for (int i = 1; i <= kStarCapacity; ++i) {
    Stars[i].X = Random(800);
    Stars[i].Y = Random(600);
  }

  // Pickups lie in the top 500 rows only.
  for (int k = 1; k <= PickupsInUse(); ++k) {
    Pickups[k].Rotation = Random(360);
    Pickups[k].X = Random(800);
    Pickups[k].Y = Random(500);
    Pickups[k].Picture = "Kc.bmp";
  }

  for (int m = 1; m <= kMissileCapacity; ++m) Missiles[m].Active = false;

  // The last pickup gives energy and the one before it repairs; they keep
  // their random places. A mission with a single pickup gets only the energy.
  const int pickups = PickupsInUse();
  if (pickups >= 1) {
    Pickups[pickups].Rotation = 0;
    Pickups[pickups].Picture = "Energy.bmp";
  }
  if (pickups >= 2) {
    Pickups[pickups - 1].Rotation = 0;
    Pickups[pickups - 1].Picture = "Demage.bmp";
  }

  PointsDelete();
}

}  // namespace zerant
