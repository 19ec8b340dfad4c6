/*
 * Replays a decoded recording against a live world. The constructor begins the mission from the
 * recorded setup. Each Step then applies the characters typed up to the current tick, runs one
 * frame with that tick's decoded keys, and advances. The typed-character cursor only moves
 * forward, so ticks are flown strictly in order from 0.
 */
#include "world/flight_playback.h"

#include "world/cheats.h"

namespace zerant {

namespace {

constexpr int kBackspace = 8;

}  // namespace

TFlightPlayback::TFlightPlayback(TWorld& world, const TFlightRecording& recording)
    : world_(world), recording_(recording) {
  world_.BeginMission(recording_.Setup);
}

TFlightKeys TFlightPlayback::KeysOf(uint8_t bits) {
  return TFlightKeys{.Left = (bits & kKeyLeft) != 0,
                     .Right = (bits & kKeyRight) != 0,
                     .Up = (bits & kKeyUp) != 0,
                     .Space = (bits & kKeySpace) != 0};
}

uint8_t TFlightPlayback::BitsOf(const TFlightKeys& keys) {
  return static_cast<uint8_t>((keys.Left ? kKeyLeft : 0) | (keys.Right ? kKeyRight : 0) |
                              (keys.Up ? kKeyUp : 0) | (keys.Space ? kKeySpace : 0));
}

void TFlightPlayback::TypedBefore(int tick) {
  // Every character stamped at or before this tick is consumed, and typed_ stays past it, so each
  // one acts exactly once.
  while (typed_ < recording_.Typed.size() && recording_.Typed[typed_].Tick <= tick) {
    const uint8_t typed = recording_.Typed[typed_++].Char;
    // Backspace toggles the overlay even when cheats are off; a character reaches ApplyCheatKey
    // only in cheat mode.
    if (typed == kBackspace) debugInfo_ = !debugInfo_;
    if (recording_.CheatMode) ApplyCheatKey(world_, typed);
  }
}

void TFlightPlayback::Step() {
  Step([this](const TFlightKeys& keys, bool& missionOver) { world_.RunFrame(keys, missionOver); });
}

void TFlightPlayback::Step(const TFrame& frame) {
  if (Finished()) return;
  TypedBefore(tick_);
  frame(KeysOf(recording_.Keys[static_cast<size_t>(tick_)]), missionOver_);
  ++tick_;
  // What was typed after the last tick still counts (a repair at the end).
  if (Finished()) TypedBefore(tick_);
}

}  // namespace zerant
