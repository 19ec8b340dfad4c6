// What lies over a watched flight: a strip along the top with what is
// watched, how far it has come (a bar, and the time flown of the time in
// all), the speed or "Paused", and the keys that work it.
#pragma once

#include <string>

namespace zerant {

class TDirectDrawSurface;
class TFlightWatch;

// "1:05" for a flight time in ticks of tickMs milliseconds.
std::string FlightTime(int ticks, int tickMs);

void PaintWatchOverlay(TDirectDrawSurface& frame, const TFlightWatch& watch, int tickMs);

}  // namespace zerant
