#include "world/world_dump.h"

#include "base/text/cp1250.h"
#include "shell/game_window.h"

namespace zerant {

namespace {

using nlohmann::json;

json Rect(const TRect& r) {
  return json::array({r.Left, r.Top, r.Right, r.Bottom});
}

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
  json list = json::array();
  for (int i = 1; i <= last; ++i) list.push_back(convert(items[i]));
  return list;
}

}  // namespace

void DumpWorld(const TGameWindow& game, json& out) {
  out["Objects"] = Slots(game.Objects, game.ObjectsInUse(), Object);
  out["ObjectCount"] = game.ObjectCount;
  out["Missiles"] = Slots(game.Missiles, kMissileCapacity, Object);
  out["Pickups"] = Slots(game.Pickups, game.PickupsInUse(), Object);
  out["PickupCount"] = game.PickupCount;
  out["Stars"] = Slots(game.Stars, kStarCapacity, [](const TStar& s) {
    return json::array({s.X, s.Y});
  });
  out["StarCount"] = game.StarCount;
  out["Backdrop"] = Slots(game.Backdrop, kBackdropCapacity, [](const TBackdropObject& b) {
    return json{{"X", b.X}, {"Y", b.Y}, {"Picture", Cp1250ToUtf8(b.Picture)}};
  });
  out["Explosions"] = Slots(game.Explosions, kExplosionCapacity, [](const TExplosion& e) {
    return json{
        {"X", e.X}, {"Y", e.Y}, {"Active", e.Active}, {"Radius", e.Radius}, {"Alpha", e.Alpha}};
  });
  out["SmokePuffs"] = Slots(game.SmokePuffs, kSmokePuffCapacity, [](const TSmokePuff& p) {
    return json{{"X", p.X}, {"Y", p.Y}, {"Active", p.Active}};
  });
  out["Score"] = game.Score;
  out["TargetScore"] = game.TargetScore;
  out["MissileIndex"] = game.MissileIndex;
  out["FireCounter"] = game.FireCounter;
  out["EnergyTick"] = game.EnergyTick;
  out["ExplosionIndex"] = game.ExplosionIndex;
  out["SmokeIndex"] = game.SmokeIndex;
  out["CollisionA"] = game.CollisionA;
  out["CollisionB"] = game.CollisionB;
  out["RandSeed"] = game.RandomSequence.RandSeed;
  out["PreviewPicture"] = Cp1250ToUtf8(game.PreviewPicture);
  out["DescriptionFile"] = Cp1250ToUtf8(game.DescriptionFile);
  json lines = json::array();
  for (const std::string& line : game.About.Lines) lines.push_back(Cp1250ToUtf8(line));
  out["AboutLines"] = lines;
}

}  // namespace zerant
