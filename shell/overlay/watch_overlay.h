// What lies over a watched flight: a strip along the top with what is
// watched, how far it has come (a bar, and the time flown of the time in
// all), the speed or "Paused", and the keys that work it.
#pragma once

#include <string>

namespace zerant {

class TDirectDrawSurface;
class TFlightWatch;

// The strip's height: notices go below it while a flight is watched.
inline constexpr int kWatchStripHeight = 44;

void PaintWatchOverlay(TDirectDrawSurface& frame, const TFlightWatch& watch, int tickMs);

}  // namespace zerant
