#include "world/collisions.h"

#include <array>
#include <bit>
#include <cstdint>

#include "world/world.h"

namespace zerant {

namespace {

constexpr double kEnergyPickup = 50.0;
constexpr int kRepairPickup = 40;
constexpr int kCoinValue = 5;
constexpr int kSmokeThreshold = 60;
constexpr int kSmokeScatter = 15;

// The rectangle of the unrotated picture centred on the object; without a
// picture (a ship file naming one that is missing) the object is a point.
void UpdateBounds(TSpaceObject& object, const TPictureCollectionItem* picture) {
  const int halfWidth = picture ? picture->Width() / 2 : 0;
  const int halfHeight = picture ? picture->Height() / 2 : 0;
  const int cx = Trunc(object.X);
  const int cy = Trunc(object.Y);
  object.Bounds = TRect{cx - halfWidth, cy - halfHeight, cx + halfWidth, cy + halfHeight};
}

// A flash in the ring at the object's (possibly just respawned) position; its
// size and strength are kept by the frame handler.
void StartExplosion(TWorld& world, const TSpaceObject& object) {
  if (world.ExplosionIndex > kExplosionCapacity || world.ExplosionIndex < 1)
    world.ExplosionIndex = 1;
  TExplosion& explosion = world.Explosions[world.ExplosionIndex];
  explosion.X = Trunc(object.X);
  explosion.Y = Trunc(object.Y);
  explosion.Active = true;
  world.ExplosionIndex += 1;
}

void Destroy(TWorld& world, int index, bool& destroyed) {
  StartExplosion(world, world.Objects[index]);
  world.metGen(index);
  destroyed = true;
}

// Which missiles lie in each object's rectangle, found once a pass: neither
// the rectangles nor the missiles move during it, missiles only get used up.
// Bit m - 1 stands for missile m.
struct TMissileMasks {
  std::array<uint64_t, kObjectCapacity + 1> InBounds{};
  uint64_t Active = 0;
};
static_assert(kMissileCapacity <= 64, "a missile mask has a bit for every missile");

TMissileMasks FindMissileMasks(const TWorld& world, int objects) {
  TMissileMasks masks;
  for (int m = 1; m <= kMissileCapacity; ++m) {
    const TSpaceObject& missile = world.Missiles[m];
    if (!missile.Active) continue;
    const uint64_t bit = uint64_t{1} << (m - 1);
    masks.Active |= bit;
    const int x = Trunc(missile.X);
    const int y = Trunc(missile.Y);
    for (int i = 1; i <= objects; ++i) {
      if (PointInRect(x, y, world.Objects[i].Bounds)) masks.InBounds[i] |= bit;
    }
  }
  return masks;
}

// Missiles against the pair (i, j): the ship is never hit by its own
// missiles, and one missile may take out both meteorites of the pair. Only
// the missiles in one of the two rectangles are looked at, in order.
void MissileHits(TWorld& world, int i, int j, TMissileMasks& masks, bool& destroyed) {
  uint64_t candidates = (masks.InBounds[j] | (i != 1 ? masks.InBounds[i] : 0)) & masks.Active;
  while (candidates != 0) {
    const int m = std::countr_zero(candidates) + 1;
    candidates &= candidates - 1;
    const uint64_t bit = uint64_t{1} << (m - 1);
    TSpaceObject& missile = world.Missiles[m];
    if (i != 1 && (masks.InBounds[i] & bit)) {
      Destroy(world, i, destroyed);
      missile.Active = false;
      masks.Active &= ~bit;
    }
    // Kept: the same point is tested against j even when the missile was
    // just used up on i.
    if (masks.InBounds[j] & bit) {
      Destroy(world, j, destroyed);
      missile.Active = false;
      masks.Active &= ~bit;
    }
  }
}

void Contact(TWorld& world, int i, int j, bool& destroyed) {
  if (!RectsTouch(world.Objects[i].Bounds, world.Objects[j].Bounds)) return;
  if (i == 1) {
    // The ship is not respawned; it explodes once the damage reaches 100.
    world.Ship.Damage = WrapAdd(world.Ship.Damage, world.Ship.CrashDamage);
    if (world.Ship.Damage >= 100) StartExplosion(world, world.Ship);
  } else {
    StartExplosion(world, world.Objects[i]);
    destroyed = true;
    world.metGen(i);
  }
  StartExplosion(world, world.Objects[j]);
  destroyed = true;
  world.metGen(j);
  world.CollisionA = static_cast<uint8_t>(i);
  world.CollisionB = static_cast<uint8_t>(j);
}

void CollectPickups(TWorld& world) {
  for (int k = 1; k <= world.PickupsInUse(); ++k) {
    TSpaceObject& pickup = world.Pickups[k];
    if (!RectsTouch(pickup.Bounds, world.Ship.Bounds)) continue;
    world.Services->PlaySound("point.wav");
    // Exact, case-sensitive names.
    if (pickup.Picture == "Energy.bmp") world.Ship.Energy += kEnergyPickup;
    if (pickup.Picture == "Demage.bmp")
      world.Ship.Damage = WrapAdd(world.Ship.Damage, -kRepairPickup);
    if (pickup.Picture == "Kc.bmp") world.Score = WrapAdd(world.Score, kCoinValue);
    // It reappears elsewhere at once, the repair and energy pickups too.
    pickup.X = world.Random(800);
    pickup.Y = world.Random(500);
  }
}

}  // namespace

void TWorld::SRectUpdate() {
  for (int i = 1; i <= ObjectsInUse(); ++i) {
    // The ship's picture comes from its ship file; the others are the game's own.
    UpdateBounds(Objects[i],
                 i == 1 ? services().DataPicture(PictureRefs.ShipPicture, Ship.Picture)
                        : &services().GamePicture(PictureRefs.Objects[i], Objects[i].Picture));
  }
  for (int k = 1; k <= PickupsInUse(); ++k) {
    UpdateBounds(Pickups[k], &services().GamePicture(PictureRefs.Pickups[k], Pickups[k].Picture));
  }
}

void TWorld::Colision() {
  // Rectangles are not refreshed inside the pass: a respawned meteorite can
  // still be hit or touched at its old place by a later pair.
  bool destroyed = false;
  CollisionA = 0;
  CollisionB = 0;
  const int objects = ObjectsInUse();
  TMissileMasks masks = FindMissileMasks(*this, objects);
  for (int i = 1; i <= objects; ++i) {
    for (int j = i + 1; j <= objects; ++j) {
      MissileHits(*this, i, j, masks, destroyed);
      Contact(*this, i, j, destroyed);
    }
  }
  if (destroyed) services().PlaySound("Explo1.wav");  // once, however many
  CollectPickups(*this);
}

void TWorld::UpdateSmokeTrail() {
  if (Ship.Damage > kSmokeThreshold) {
    if (SmokeIndex >= kSmokePuffCapacity || SmokeIndex < 1) SmokeIndex = 1;
    TSmokePuff& puff = SmokePuffs[SmokeIndex];
    puff.X = Trunc(Ship.X) - Random(kSmokeScatter);
    puff.Y = Trunc(Ship.Y) - Random(kSmokeScatter);
    puff.Active = true;
    SmokeIndex += 1;
  } else {
    PointsDelete();
  }
}

}  // namespace zerant
