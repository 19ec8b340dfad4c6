// The script line "state": one line of JSON on standard output with what a
// scripted pilot needs to fly (the flags, the score, the ship, the rocks and
// the pickups). It is far cheaper than "dump" and flushed at once, so a
// program that feeds zerant-replay through a pipe can read it back before it
// writes the next keys.
#include <iostream>
#include <nlohmann/json.hpp>

#include "base/text/cp1250.h"
#include "shell/replay/replay_script.h"

namespace zerant {

namespace {

using nlohmann::json;

json Box(const TRect& r) {
  return json::array({r.Left, r.Top, r.Right, r.Bottom});
}

json Moving(const TSpaceObject& o) {
  return json{{"X", o.X}, {"Y", o.Y}, {"VX", o.VX}, {"VY", o.VY}, {"Bounds", Box(o.Bounds)}};
}

json StateLine(const TGameWindow& g) {
  json ship = Moving(g.Ship);
  ship["Angle"] = g.Ship.Angle;
  ship["Energy"] = g.Ship.Energy;
  ship["Damage"] = g.Ship.Damage;
  ship["Handling"] = g.Ship.Handling;
  json meteorites = json::array();
  for (int i = 2; i <= g.ObjectsInUse(); ++i) meteorites.push_back(Moving(g.Objects[i]));
  json pickups = json::array();
  for (int k = 1; k <= g.PickupsInUse(); ++k) {
    const TSpaceObject& p = g.Pickups[k];
    pickups.push_back(json{
        {"X", p.X}, {"Y", p.Y}, {"Picture", Cp1250ToUtf8(p.Picture)}, {"Bounds", Box(p.Bounds)}});
  }
  int missiles = 0;
  for (int m = 1; m <= kMissileCapacity; ++m) missiles += g.Missiles[m].Active ? 1 : 0;
  return json{{"Tick", g.Tick},
              {"IntroRunning", g.IntroRunning},
              {"MenuActive", g.MenuActive},
              {"MissionOver", g.MissionOver},
              {"Score", g.Score},
              {"TargetScore", g.TargetScore},
              {"Ship", ship},
              {"Meteorites", meteorites},
              {"Pickups", pickups},
              {"MissilesInFlight", missiles}};
}

}  // namespace

void CommandState(ReplayContext& c, const std::string& arguments) {
  if (!arguments.empty()) throw ScriptError("usage: state");
  std::cout << StateLine(c.window).dump() << std::endl;
}

}  // namespace zerant
