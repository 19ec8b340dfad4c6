// A recorded flight watched in the flight screen, in a world of its own: the
// game's world, its menus and flags stay as they are, and are there again,
// untouched, when the watching ends. Watching never changes the progress,
// the bests or the settings.
#pragma once

#include <memory>
#include <string>

#include "world/flight_playback.h"
#include "world/flight_recording.h"
#include "world/world.h"

namespace zerant {

class TFlightWatch {
 public:
  static constexpr int kSpeeds[] = {1, 2, 4};

  bool Active() const { return playback_ != nullptr; }
  // Begins watching the recording (its dependencies already checked).
  void Start(TFlightRecording recording, TWorldServices& services);
  void Stop();

  const TFlightRecording& Recording() const { return recording_; }
  TWorld& World() { return *world_; }
  const TWorld& World() const { return *world_; }
  TFlightPlayback& Playback() { return *playback_; }
  const TFlightPlayback& Playback() const { return *playback_; }

  // Ticks flown per tick of the game: 1, 2 or 4.
  int Speed = 1;
  bool Paused = false;
  // A paused watch flies one tick on the next tick of the game.
  bool StepOnce = false;
  // What the watching came from, for the overlay ("the last flight").
  std::string Source;
  // The end test's win, as the watched frames saw it.
  bool MissionWon = false;
  // Ticks of the game the last frame stays on once the recording is over,
  // before the watching ends by itself.
  static constexpr int kEndHoldTicks = 80;
  int EndHold = kEndHoldTicks;

  void FasterOrSlower(int step);

 private:
  TFlightRecording recording_;
  std::unique_ptr<TWorld> world_;
  std::unique_ptr<TFlightPlayback> playback_;
};

}  // namespace zerant
