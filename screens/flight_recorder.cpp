/*
 * Holds at most one recording at a time: Begin replaces any unfinished one and empties its key and
 * typed lists, Tick and Typed add to it only while one is held, and End hands it out with result
 * and money set, leaving none.
 */
#include "screens/flight_recorder.h"

#include "world/flight_playback.h"

namespace zerant {

void TFlightRecorder::Begin(TFlightRecording recording) {
  recording.Keys.clear();
  recording.Typed.clear();
  current_ = std::move(recording);
}

void TFlightRecorder::Tick(const TFlightKeys& keys) {
  if (current_) current_->Keys.push_back(TFlightPlayback::BitsOf(keys));
}

void TFlightRecorder::Typed(int typed) {
  if (current_) current_->Typed.push_back({current_->Ticks(), static_cast<uint8_t>(typed)});
}

std::optional<TFlightRecording> TFlightRecorder::End(TFlightResult result, int money) {
  std::optional<TFlightRecording> ended = std::move(current_);
  current_.reset();
  if (ended) {
    ended->Result = result;
    ended->Money = money;
  }
  return ended;
}

}  // namespace zerant
