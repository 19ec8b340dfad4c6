/*
 * Start drops any earlier watch, keeps the recording and builds a world on the given services with
 * a playback over both; Stop frees the playback before that world.
 */
#include "screens/flight_watch.h"

#include <algorithm>
#include <iterator>

namespace zerant {

void TFlightWatch::Start(TFlightRecording recording, TWorldServices& services) {
  Stop();
  recording_ = std::move(recording);
  world_ = std::make_unique<TWorld>();
  world_->Services = &services;
  playback_ = std::make_unique<TFlightPlayback>(*world_, recording_);
  Speed = 1;
  Paused = false;
  StepOnce = false;
  MissionWon = false;
  EndHold = kEndHoldTicks;
}

void TFlightWatch::Stop() {
  playback_.reset();
  world_.reset();
}

void TFlightWatch::FasterOrSlower(int step) {
  const int* at = std::find(std::begin(kSpeeds), std::end(kSpeeds), Speed);
  // A Speed outside kSpeeds gives index 3 plus step; the clamp keeps the result in 0..2.
  const int index = static_cast<int>(at - std::begin(kSpeeds)) + step;
  Speed = kSpeeds[std::clamp(index, 0, static_cast<int>(std::size(kSpeeds)) - 1)];
}

}  // namespace zerant
