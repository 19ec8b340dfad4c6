// Records every flight as it is flown: begun with the mission, a tick at a
// time with the flight keys the tick read, the characters typed in flight,
// and ended when the player leaves it.
#pragma once

#include <optional>

#include "world/flight_recording.h"
#include "world/world.h"

namespace zerant {

class TFlightRecorder {
 public:
  // recording: the flight's setup and what it depends on, nothing flown.
  void Begin(TFlightRecording recording);
  bool Recording() const { return current_.has_value(); }
  // The flight as recorded so far; nullptr when none is.
  const TFlightRecording* Current() const { return current_ ? &*current_ : nullptr; }

  // One tick of the flight, with the keys it read (none at the end screen).
  void Tick(const TFlightKeys& keys);
  // A character that acts in flight, before the next tick.
  void Typed(int typed);

  // The flight is over; nothing when none was being recorded.
  std::optional<TFlightRecording> End(TFlightResult result, int money);

 private:
  std::optional<TFlightRecording> current_;
};

}  // namespace zerant
