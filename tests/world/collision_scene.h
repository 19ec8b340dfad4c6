// The scene the collision tests start from, on any world (the world alone or
// the whole game's): the ship at (400, 300), two meteorites at (100, 100) and
// (200, 100), each with a 20 x 20 rectangle, crash damage 20, no pickups.
#pragma once

#include "world/world_state.h"

namespace zerant {

class TCollisionScene {
 public:
  explicit TCollisionScene(TWorldState& world) : world_(world) {
    world_.ObjectCount = 3;
    world_.PickupCount = 0;
    world_.ExplosionIndex = 1;
    world_.SmokeIndex = 1;
    world_.Ship.CrashDamage = 20;
    Place(1, 400, 300);
    Place(2, 100, 100);
    Place(3, 200, 100);
  }
  // An object at (x, y) with a 20 x 20 rectangle around it.
  void Place(int i, int x, int y) {
    world_.Objects[i].X = x;
    world_.Objects[i].Y = y;
    world_.Objects[i].Bounds = TRect{x - 10, y - 10, x + 10, y + 10};
  }
  int ActiveExplosions() const {
    int n = 0;
    for (int i = 1; i <= 10; ++i) n += world_.Explosions[i].Active ? 1 : 0;
    return n;
  }
  TSpaceObject& AddMissile(int slot, double x, double y) {
    TSpaceObject& m = world_.Missiles[slot];
    m.X = x;
    m.Y = y;
    m.Active = true;
    return m;
  }

 private:
  TWorldState& world_;
};

}  // namespace zerant
