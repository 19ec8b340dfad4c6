// A recorded flight flown again by the world: the setup begins the mission,
// then before each tick the characters typed there act and the frame runs
// with the keys held then, as the game's frame handler ran it.
#pragma once

#include <functional>

#include "world/flight_recording.h"
#include "world/world.h"

namespace zerant {

class TFlightPlayback {
 public:
  // Begins the recorded mission in world (its services set).
  TFlightPlayback(TWorld& world, const TFlightRecording& recording);

  // A frame of the flight: the step with the keys unless the mission is
  // over, and what goes with the drawing; the end test sets missionOver.
  using TFrame = std::function<void(const TFlightKeys& keys, bool& missionOver)>;

  // Flies the next tick; nothing once the recording is over. The frame is
  // the world's own, nothing drawn, unless one is given.
  void Step();
  void Step(const TFrame& frame);
  bool Finished() const { return tick_ >= recording_.Ticks(); }
  int Tick() const { return tick_; }

  // The end of the mission as the frame shows it.
  bool MissionOver() const { return missionOver_; }
  // Backspace's overlay as the player had it.
  bool DebugInfo() const { return debugInfo_; }

  static TFlightKeys KeysOf(uint8_t bits);
  static uint8_t BitsOf(const TFlightKeys& keys);

 private:
  void TypedBefore(int tick);

  TWorld& world_;
  const TFlightRecording& recording_;
  int tick_ = 0;
  size_t typed_ = 0;
  bool missionOver_ = false;
  bool debugInfo_ = false;
};

}  // namespace zerant
