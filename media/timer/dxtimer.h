// The frame timer: ticks from the message loop's idle processing, at least
// Interval milliseconds apart, and measures the frame rate.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>

namespace zerant {

class Platform;

class TDXTimer {
 public:
  explicit TDXTimer(Platform& platform);

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  int Interval() const { return interval_; }
  // Negative values are stored as 0; the lag divisor is at least 1.
  void SetInterval(int milliseconds);
  bool ActiveOnly = true;
  int FramesPerSecond() const { return framesPerSecond_; }

  // Called once per tick with the lag count.
  std::function<void(int lagCount)> OnTimer;
  std::function<void()> OnActivate;
  std::function<void()> OnDeactivate;

  // The message loop calls this whenever no message is waiting; it ticks
  // when the interval has passed.
  void Idle();
  // What MillisecondsUntilDue returns while no tick can come: wait for the
  // next event, however long.
  static constexpr uint32_t kNoTickDue = std::numeric_limits<uint32_t>::max();
  // Milliseconds until the next tick is due (0 when due now, always 0 with
  // Interval 0); the loop sleeps at most this long while waiting for events.
  uint32_t MillisecondsUntilDue();
  // True while the idle hook is installed and ticks can come.
  bool Ticking() const { return hooked_; }
  // Application activation messages.
  void Activate();
  void Deactivate();
  bool ApplicationActive() const { return applicationActive_; }
  // Held, a running timer does not tick (the player paused the game); let
  // go, it starts afresh as on activation, so no lag builds up meanwhile.
  void SetHeld(bool held);
  bool Held() const { return held_; }

 private:
  void Start();
  void Stop();
  // Whether a running timer may tick now.
  bool MayTick() const { return !held_ && !(ActiveOnly && !applicationActive_); }

  Platform& platform_;
  bool enabled_ = false;
  bool running_ = false;
  bool hooked_ = false;
  bool applicationActive_ = true;
  bool held_ = false;
  int interval_ = 0;
  int divisor_ = 1;
  uint32_t lastTickTime_ = 0;
  uint32_t secondStart_ = 0;
  int frameCount_ = 0;
  int framesPerSecond_ = 0;
};

}  // namespace zerant
