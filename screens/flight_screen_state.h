// What the flight screen keeps between its frames.
#pragma once

#include <string>

#include "media/images/picture_ref.h"
#include "screens/flight_recorder.h"
#include "screens/flight_watch.h"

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

// A world as the flight screen draws it, with the flags that change the
// picture; the end test sets MissionOver and MissionWon.
struct TFlightView {
  TWorld& World;
  bool DebugInfo = false;
  bool CheatMode = false;
  bool MissionOver = false;
  bool MissionWon = false;
};

struct TFlightScreenState {
  TFlightPictureRefs FlightPictureRefs;
  // The flight being flown, recorded, and the file the last one went to.
  TFlightRecorder Recorder;
  std::string LastRecordingFile;
  // A recorded flight being watched.
  TFlightWatch Watch;
  // The win of the flight being flown has been timed.
  bool WinTimed = false;
};

}  // namespace zerant
