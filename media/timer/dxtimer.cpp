#include "media/timer/dxtimer.h"

#include <algorithm>

#include "media/platform/platform.h"

namespace zerant {

namespace {

// count * 1000 / period rounded to the nearest integer, ties to even.
int RoundedRate(int count, uint32_t period) {
  const uint64_t scaled = static_cast<uint64_t>(count) * 1000;
  uint64_t rate = scaled / period;
  const uint64_t twiceRest = (scaled % period) * 2;
  if (twiceRest > period || (twiceRest == period && (rate & 1) != 0)) ++rate;
  return static_cast<int>(rate);
}

}  // namespace

TDXTimer::TDXTimer(Platform& platform) : platform_(platform) {}

void TDXTimer::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (enabled) {
    Stop();
    // Kept: enabling while the application is inactive only marks the timer
    // running; the next activation starts the ticks.
    if (MayTick()) Start();
    running_ = true;
  } else {
    Stop();
  }
}

void TDXTimer::SetInterval(int milliseconds) {
  if (milliseconds == interval_) return;
  interval_ = std::max(milliseconds, 0);
  divisor_ = std::max(milliseconds, 1);
}

// The frame count is left alone: ticks of an unfinished period carry over a
// restart, only the period's start moves.
void TDXTimer::Start() {
  lastTickTime_ = platform_.Milliseconds();
  secondStart_ = lastTickTime_;
  hooked_ = true;
}

void TDXTimer::Stop() {
  if (!running_) return;
  hooked_ = false;
  running_ = false;
}

void TDXTimer::Idle() {
  if (!hooked_) return;
  const uint32_t now = platform_.Milliseconds();
  const uint32_t elapsed = now - lastTickTime_;
  if (elapsed < static_cast<uint32_t>(interval_)) return;
  const int lagCount =
      static_cast<int>(std::max<uint32_t>(elapsed / static_cast<uint32_t>(divisor_), 1));
  lastTickTime_ = now;

  ++frameCount_;
  const uint32_t period = std::max<uint32_t>(now - secondStart_, 1);
  if (period >= 1000) {
    framesPerSecond_ = RoundedRate(frameCount_, period);
    frameCount_ = 0;
    secondStart_ = now;
  }
  if (OnTimer) OnTimer(lagCount);
}

uint32_t TDXTimer::MillisecondsUntilDue() {
  if (!hooked_) return kNoTickDue;
  const uint32_t elapsed = platform_.Milliseconds() - lastTickTime_;
  const uint32_t interval = static_cast<uint32_t>(interval_);
  return elapsed >= interval ? 0 : interval - elapsed;
}

void TDXTimer::Activate() {
  applicationActive_ = true;
  if (OnActivate) OnActivate();
  // Times restart at now, so no lag builds up while inactive.
  if (running_ && ActiveOnly && MayTick()) Start();
}

void TDXTimer::SetHeld(bool held) {
  if (held_ == held) return;
  held_ = held;
  if (!running_) return;
  if (held) {
    hooked_ = false;
  } else if (MayTick()) {
    Start();
  }
}

void TDXTimer::Deactivate() {
  applicationActive_ = false;
  if (OnDeactivate) OnDeactivate();
  if (running_ && ActiveOnly) hooked_ = false;
}

}  // namespace zerant
