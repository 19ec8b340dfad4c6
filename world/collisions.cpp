#include "world/collisions.h"

#include <array>
#include <bit>
#include <cstdint>

#include "shell/data_pictures.h"
#include "shell/game_window.h"
#include "world/world_sounds.h"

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
void StartExplosion(TGameWindow& game, const TSpaceObject& object) {
  if (game.ExplosionIndex > kExplosionCapacity || game.ExplosionIndex < 1) game.ExplosionIndex = 1;
  TExplosion& explosion = game.Explosions[game.ExplosionIndex];
  explosion.X = Trunc(object.X);
  explosion.Y = Trunc(object.Y);
  explosion.Active = true;
  game.ExplosionIndex += 1;
}

void Destroy(TGameWindow& game, int index, bool& destroyed) {
  StartExplosion(game, game.Objects[index]);
  game.metGen(index);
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

TMissileMasks FindMissileMasks(const TGameWindow& game, int objects) {
  TMissileMasks masks;
  for (int m = 1; m <= kMissileCapacity; ++m) {
    const TSpaceObject& missile = game.Missiles[m];
    if (!missile.Active) continue;
    const uint64_t bit = uint64_t{1} << (m - 1);
    masks.Active |= bit;
    const int x = Trunc(missile.X);
    const int y = Trunc(missile.Y);
    for (int i = 1; i <= objects; ++i) {
      if (PointInRect(x, y, game.Objects[i].Bounds)) masks.InBounds[i] |= bit;
    }
  }
  return masks;
}

// Missiles against the pair (i, j): the ship is never hit by its own
// missiles, and one missile may take out both meteorites of the pair. Only
// the missiles in one of the two rectangles are looked at, in order.
void MissileHits(TGameWindow& game, int i, int j, TMissileMasks& masks, bool& destroyed) {
  uint64_t candidates = (masks.InBounds[j] | (i != 1 ? masks.InBounds[i] : 0)) & masks.Active;
  while (candidates != 0) {
    const int m = std::countr_zero(candidates) + 1;
    candidates &= candidates - 1;
    const uint64_t bit = uint64_t{1} << (m - 1);
    TSpaceObject& missile = game.Missiles[m];
    if (i != 1 && (masks.InBounds[i] & bit)) {
      Destroy(game, i, destroyed);
      missile.Active = false;
      masks.Active &= ~bit;
    }
    // Kept: the same point is tested against j even when the missile was
    // just used up on i.
    if (masks.InBounds[j] & bit) {
      Destroy(game, j, destroyed);
      missile.Active = false;
      masks.Active &= ~bit;
    }
  }
}

void Contact(TGameWindow& game, int i, int j, bool& destroyed) {
  if (!RectsTouch(game.Objects[i].Bounds, game.Objects[j].Bounds)) return;
  if (i == 1) {
    // The ship is not respawned; it explodes once the damage reaches 100.
    game.Ship.Damage = WrapAdd(game.Ship.Damage, game.Ship.CrashDamage);
    if (game.Ship.Damage >= 100) StartExplosion(game, game.Ship);
  } else {
    StartExplosion(game, game.Objects[i]);
    destroyed = true;
    game.metGen(i);
  }
  StartExplosion(game, game.Objects[j]);
  destroyed = true;
  game.metGen(j);
  game.CollisionA = static_cast<uint8_t>(i);
  game.CollisionB = static_cast<uint8_t>(j);
}

void CollectPickups(TGameWindow& game) {
  for (int k = 1; k <= game.PickupsInUse(); ++k) {
    TSpaceObject& pickup = game.Pickups[k];
    if (!RectsTouch(pickup.Bounds, game.Ship.Bounds)) continue;
    PlayWorldSound(game, "point.wav");
    // Exact, case-sensitive names.
    if (pickup.Picture == "Energy.bmp") game.Ship.Energy += kEnergyPickup;
    if (pickup.Picture == "Demage.bmp")
      game.Ship.Damage = WrapAdd(game.Ship.Damage, -kRepairPickup);
    if (pickup.Picture == "Kc.bmp") game.Score = WrapAdd(game.Score, kCoinValue);
    // It reappears elsewhere at once, the repair and energy pickups too.
    pickup.X = game.Random(800);
    pickup.Y = game.Random(500);
  }
}

}  // namespace

void TGameWindow::SRectUpdate() {
  for (int i = 1; i <= ObjectsInUse(); ++i) {
    // The ship's picture comes from its ship file; the others are the game's own.
    UpdateBounds(Objects[i],
                 i == 1 ? FindDataPicture(*this, PictureRefs.ShipPicture, Ship.Picture)
                        : &PictureRefs.Objects[i].Find(ImageList.Items, Objects[i].Picture));
  }
  for (int k = 1; k <= PickupsInUse(); ++k) {
    UpdateBounds(Pickups[k], &PictureRefs.Pickups[k].Find(ImageList.Items, Pickups[k].Picture));
  }
}

void TGameWindow::Colision() {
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
  if (destroyed) PlayWorldSound(*this, "Explo1.wav");  // once, however many
  CollectPickups(*this);
}

void UpdateSmokeTrail(TGameWindow& game) {
  TSpaceObject& ship = game.Ship;
  if (ship.Damage > kSmokeThreshold) {
    if (game.SmokeIndex >= kSmokePuffCapacity || game.SmokeIndex < 1) game.SmokeIndex = 1;
    TSmokePuff& puff = game.SmokePuffs[game.SmokeIndex];
    puff.X = Trunc(ship.X) - game.Random(kSmokeScatter);
    puff.Y = Trunc(ship.Y) - game.Random(kSmokeScatter);
    puff.Active = true;
    game.SmokeIndex += 1;
  } else {
    game.PointsDelete();
  }
}

}  // namespace zerant
