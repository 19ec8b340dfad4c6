// The world of a mission with its rules: the flight tick, the map, missiles,
// collision boxes, collisions and the smoke trail. It needs nothing but the
// services it is given, so it can be built, stepped and dumped without a
// window, a display or a sound device.
#pragma once

#include "world/mission_setup.h"
#include "world/world_services.h"
#include "world/world_state.h"

namespace zerant {

// The keys the flight tick reads, as sampled at its start.
struct TFlightKeys {
  bool Left = false;
  bool Right = false;
  bool Up = false;
  bool Space = false;
};

class TWorld : public TWorldState {
 public:
  // Where the world finds pictures, sounds and the playfield; set before the
  // first mission starts, and kept by the owner.
  TWorldServices* Services = nullptr;

  // One tick of the flight: energy, steering, thrust, movement, wrap,
  // firing, collision boxes, collisions and the clamps.
  void FlightStep(const TFlightKeys& keys);

  // A mission begins: its ship and mission figures, the generator as the
  // setup gives it, a fresh map, the ship at rest and the rings from their
  // first slot.
  void BeginMission(const TMissionSetup& setup);
  // The figures alone, as the choice screen shows a ship and a mission.
  void ApplyShip(const TShipSetup& ship);
  void ApplyMission(const TMissionWorldSetup& mission);

  void CalcSinCos();
  void MapGen();
  void PointsDelete();
  void metGen(int index);
  // Part of the drawing: moves, draws and discards the missiles.
  void MissilesUpdate();
  void Fire();
  void SRectUpdate();
  void Colision();
  // One puff per drawn frame while the damage is above 60, else none at all.
  void UpdateSmokeTrail();
  // Part of the drawing: every flash playing is drawn and grows; at the end
  // of a mission none is drawn.
  void ExplosionsUpdate(bool missionOver);

  // The end of a mission as the frame shows it: the target score reached,
  // or the ship lost.
  bool TargetReached() const { return Score >= TargetScore; }
  bool ShipLost() const { return Ship.Damage >= 100; }

  // A whole flight frame with nothing drawn, in the frame handler's order:
  // the step (unless the mission is over), then what moves while the frame
  // is drawn. missionOver is set once the mission has ended.
  void RunFrame(const TFlightKeys& keys, bool& missionOver);

 private:
  TWorldServices& services() const { return *Services; }
};

}  // namespace zerant
