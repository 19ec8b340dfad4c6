// The world of a mission: fixed arrays, 1-based, with their counters. Slot 0
// of every array is unused; slots past a count keep what they last held.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "base/capacities.h"
#include "media/images/image_list.h"
#include "media/images/picture_ref.h"
#include "world/random.h"

namespace zerant {

// One record for the ship, the meteorites, the missiles and the pickups; each
// kind uses some of the fields.
struct TSpaceObject {
  int Angle = 0;  // degrees (ship, meteorites); drawing angle in 1/256 turns (missiles)
  double X = 0;   // centre
  double Y = 0;
  double VX = 0;  // pixels per tick
  double VY = 0;
  std::string Picture;
  std::string ThrustPicture;  // ship: drawn while the engine burns
  std::string ShipFile;       // ship: the ship file a mission asked for
  int Rotation = 0;           // drawing angle, 1/256 of a turn
  double DirSin = 0;          // ship: heading, then the thrust vector
  double DirCos = 0;
  bool Thrusting = false;
  bool Active = false;  // missiles: the slot holds a flying missile
  TRect Bounds;         // collision rectangle: Left and Top inside, Right and Bottom outside
  int Damage = 0;       // ship: percent, 0..100
  double Energy = 0;    // ship: 0..100
  double Acceleration = 0;
  double EnergyUse = 0;
  int CrashDamage = 0;
  int Handling = 0;
};

struct TSmokePuff {
  int X = 0;  // left edge
  int Y = 0;  // top edge
  bool Active = false;
};

struct TExplosion {
  int X = 0;  // centre
  int Y = 0;
  bool Active = false;
  int Radius = 0;  // half the side of the drawn square
  int Alpha = 0;
};

struct TBackdropObject {
  int X = 0;  // left edge
  int Y = 0;  // top edge
  std::string Picture;
};

struct TStar {
  int X = 0;
  int Y = 0;
};

// The pictures the world's rules look up every tick (the sizes of the
// collision boxes, the missiles and flashes it draws), each found by name
// once and kept (see TPictureRef): one per slot of every array.
struct TWorldPictureRefs {
  TPictureRef ShipPicture;
  TPictureRef Explosion;
  std::array<TPictureRef, kObjectCapacity + 1> Objects;
  std::array<TPictureRef, kMissileCapacity + 1> Missiles;
  std::array<TPictureRef, kPickupCapacity + 1> Pickups;
};

struct TWorldState {
  TWorldState() = default;
  // Ship refers into this object's own Objects, so a copy would be wrong.
  TWorldState(const TWorldState&) = delete;
  TWorldState& operator=(const TWorldState&) = delete;

  std::array<TSpaceObject, kObjectCapacity + 1> Objects;  // 1 is the ship, 2.. meteorites
  TSpaceObject& Ship = Objects[1];
  std::array<TSpaceObject, kMissileCapacity + 1> Missiles;
  std::array<TSpaceObject, kPickupCapacity + 1> Pickups;
  std::array<TStar, kStarCapacity + 1> Stars;
  std::array<TBackdropObject, kBackdropCapacity + 1> Backdrop;
  std::array<TExplosion, kExplosionCapacity + 1> Explosions;
  std::array<TSmokePuff, kSmokePuffCapacity + 1> SmokePuffs;
  TWorldPictureRefs PictureRefs;

  int ObjectCount = 0;
  int StarCount = 0;
  int PickupCount = 0;
  int TargetScore = 0;
  int Score = 0;
  int MissileIndex = 0;
  int FireCounter = 0;
  int EnergyTick = 0;
  int ExplosionIndex = 0;
  int SmokeIndex = 0;
  uint8_t CollisionA = 0;
  uint8_t CollisionB = 0;

  // The one generator every draw of the game goes through.
  TRandom RandomSequence;
  int Random(int n) { return RandomSequence.Random(n); }

  // The counts as loop bounds: never past what the arrays hold.
  int ObjectsInUse() const { return Bounded(ObjectCount, kObjectCapacity); }
  int StarsInUse() const { return Bounded(StarCount, kStarCapacity); }
  int PickupsInUse() const { return Bounded(PickupCount, kPickupCapacity); }

 private:
  static int Bounded(int count, int capacity) {
    return count < 0 ? 0 : (count > capacity ? capacity : count);
  }
};

// Whole-number sums wrap around like the machine's 32-bit integers (a ship
// file may give any handling or crash damage).
inline int WrapAdd(int a, int b) {
  return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
// a - b the same way; unlike WrapAdd(a, -b) it is defined for b = -2147483648.
inline int WrapSub(int a, int b) {
  return static_cast<int>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

// A sum of doubles that overflowed to infinity is held at the largest finite
// value of its sign, so that a later sum of opposite infinities cannot make
// NaN (a ship file may give any acceleration up to 1.7e308).
inline double SaturatedSum(double a, double b) {
  const double sum = a + b;
  if (std::isinf(sum)) return std::copysign(std::numeric_limits<double>::max(), sum);
  return sum;
}

// A position truncated toward zero, as the game draws and tests it; values
// beyond the integer range saturate instead of being undefined.
inline int Trunc(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<int>::max();
  if (value <= -2147483648.0) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace zerant
