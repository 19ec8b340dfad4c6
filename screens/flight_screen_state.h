// What the flight screen keeps between its frames.
#pragma once

#include "media/images/picture_ref.h"

namespace zerant {

// The pictures the flight screen draws every tick besides the world's own
// (see TWorldPictureRefs), each found by name once and kept.
struct TFlightPictureRefs {
  TPictureRef Backdrop;
  TPictureRef ShipThrust;
  TPictureRef Smoke;
  TPictureRef PanelLeft;
  TPictureRef PanelRight;
  TPictureRef Darkening;
};

struct TFlightScreenState {
  TFlightPictureRefs FlightPictureRefs;
};

}  // namespace zerant
