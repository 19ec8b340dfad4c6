/*
 * Writes the world into a JSON object under the game's field names. Each array becomes a list of
 * its slots from 1 to an end, with slot 0 left out, and picture names are converted from CP1250 to
 * UTF-8. Objects and pickups stop at their in-use counts. Missiles, stars, backdrop, explosions
 * and smoke puffs are written to full capacity. The counters and the generator's seed come last.
 */
#include "world/world_dump.h"

#include "base/text/cp1250.h"
#include "world/world_state.h"

namespace zerant {

namespace {

using nlohmann::json;

// A rectangle becomes the list [Left, Top, Right, Bottom].
json Rect(const TRect& r) {
  return json::array({r.Left, r.Top, r.Right, r.Bottom});
}

// Every field is written whatever kind of object this is, so ship-only fields appear on
// meteorites, missiles and pickups too.
json Object(const TSpaceObject& o) {
  return json{{"Angle", o.Angle},
              {"X", o.X},
              {"Y", o.Y},
              {"VX", o.VX},
              {"VY", o.VY},
              {"Picture", Cp1250ToUtf8(o.Picture)},
              {"ThrustPicture", Cp1250ToUtf8(o.ThrustPicture)},
              {"ShipFile", Cp1250ToUtf8(o.ShipFile)},
              {"Rotation", o.Rotation},
              {"DirSin", o.DirSin},
              {"DirCos", o.DirCos},
              {"Thrusting", o.Thrusting},
              {"Active", o.Active},
              {"Bounds", Rect(o.Bounds)},
              {"Damage", o.Damage},
              {"Energy", o.Energy},
              {"Acceleration", o.Acceleration},
              {"EnergyUse", o.EnergyUse},
              {"CrashDamage", o.CrashDamage},
              {"Handling", o.Handling}};
}

// Slots 1..last of a 1-based array.
template <typename Array, typename Convert>
json Slots(const Array& items, int last, Convert convert) {
  // Starting from an empty array means a last below 1 yields [] rather than null.
  json list = json::array();
  for (int i = 1; i <= last; ++i) list.push_back(convert(items[i]));
  return list;
}

}  // namespace

void DumpWorld(const TWorldState& world, json& out) {
  // The list is bounded by ObjectsInUse while ObjectCount is written as stored, so the two can
  // differ; entry 0 of the list is the ship.
  out["Objects"] = Slots(world.Objects, world.ObjectsInUse(), Object);
  out["ObjectCount"] = world.ObjectCount;
  out["Missiles"] = Slots(world.Missiles, kMissileCapacity, Object);
  out["Pickups"] = Slots(world.Pickups, world.PickupsInUse(), Object);
  out["PickupCount"] = world.PickupCount;
  // All stars are written, not just StarCount of them, because MapGen places every slot.
  out["Stars"] = Slots(world.Stars, kStarCapacity, [](const TStar& s) {
    return json::array({s.X, s.Y});
  });
  out["StarCount"] = world.StarCount;
  out["Backdrop"] = Slots(world.Backdrop, kBackdropCapacity, [](const TBackdropObject& b) {
    return json{{"X", b.X}, {"Y", b.Y}, {"Picture", Cp1250ToUtf8(b.Picture)}};
  });
  out["Explosions"] = Slots(world.Explosions, kExplosionCapacity, [](const TExplosion& e) {
    return json{
        {"X", e.X}, {"Y", e.Y}, {"Active", e.Active}, {"Radius", e.Radius}, {"Alpha", e.Alpha}};
  });
  out["SmokePuffs"] = Slots(world.SmokePuffs, kSmokePuffCapacity, [](const TSmokePuff& p) {
    return json{{"X", p.X}, {"Y", p.Y}, {"Active", p.Active}};
  });
  out["Score"] = world.Score;
  out["TargetScore"] = world.TargetScore;
  out["MissileIndex"] = world.MissileIndex;
  out["FireCounter"] = world.FireCounter;
  out["EnergyTick"] = world.EnergyTick;
  out["ExplosionIndex"] = world.ExplosionIndex;
  out["SmokeIndex"] = world.SmokeIndex;
  out["CollisionA"] = world.CollisionA;
  out["CollisionB"] = world.CollisionB;
  // With the seed, a dump records exactly where the generator stands.
  out["RandSeed"] = world.RandomSequence.RandSeed;
}

}  // namespace zerant
