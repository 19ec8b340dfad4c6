/*
 * Drives the game window from platform events. Each pass of Step first checks the close request,
 * then delivers every waiting event through Dispatch, then runs one idle pass in which the frame
 * timer and the overlay get their turn. Most handlers run inside the window's RunHandler, while
 * Close and Paint are called on the window directly. Run repeats Step and sleeps between passes
 * for the shorter of the timer's wait and the overlay's next change, so an idle or stopped game
 * waits on events instead of looping.
 */
#include "shell/application.h"

#include <algorithm>

namespace zerant {

namespace {
// How long the loop sleeps when the timer does not run (start-up failed):
// only events can change anything then.
constexpr uint32_t kStoppedWaitMs = 100;
}  // namespace

// Input and command events reach the window through RunHandler. Close and Paint call the window
// directly, and KeyUp is dropped here.
void TApplication::Dispatch(const PlatformEvent& event) {
  TGameWindow& w = window_;
  switch (event.type) {
    case PlatformEvent::Type::Char:
    case PlatformEvent::Type::KeyDown:
    case PlatformEvent::Type::MouseDown:
    case PlatformEvent::Type::MouseUp:
    case PlatformEvent::Type::MouseMove:
    case PlatformEvent::Type::MouseWheel:
    case PlatformEvent::Type::GamepadButton:
      w.RunHandler([&] { w.InputEvent(event); });
      break;
    case PlatformEvent::Type::FocusGained:
    case PlatformEvent::Type::FocusLost:
      w.RunHandler([&] { w.FocusChanged(event.type == PlatformEvent::Type::FocusGained); });
      break;
    case PlatformEvent::Type::Close:
      w.Close();
      break;
    case PlatformEvent::Type::KeyUp:
      break;  // the flight keys are sampled inside the tick
    case PlatformEvent::Type::Paint:
      w.Draw.Repaint();
      break;
    case PlatformEvent::Type::FullScreenToggle:
      w.RunHandler([&] { w.ToggleFullScreen(); });
      break;
    case PlatformEvent::Type::ScreenshotRequest:
      w.RunHandler([&] { w.SaveScreenshot(); });
      break;
    case PlatformEvent::Type::MuteToggle:
      w.RunHandler([&] { w.ToggleMute(); });
      break;
    case PlatformEvent::Type::PauseToggle:
      w.RunHandler([&] { w.TogglePause(); });
      break;
    case PlatformEvent::Type::SettingsRequest:
      w.RunHandler([&] { w.ToggleSettingsPanel(); });
      break;
    case PlatformEvent::Type::AudioDeviceAdded:
      w.RunHandler([&] { w.AudioDeviceAdded(); });
      break;
    case PlatformEvent::Type::AudioDeviceRemoved:
      w.RunHandler([&] { w.AudioDeviceRemoved(); });
      break;
    case PlatformEvent::Type::FileDropped:
      w.RunHandler([&] { w.OpenDroppedFile(event.Path); });
      break;
  }
}

void TApplication::DispatchPendingEvents() {
  // Polling stops as soon as a handler closes the window, so no event reaches a closed window.
  // Events still waiting stay with the platform.
  PlatformEvent event;
  while (!window_.Closed() && platform_.PollEvent(event)) Dispatch(event);
}

void TApplication::IdlePass() {
  // The timer's idle step and the overlay's idle step share one RunHandler call, timer first.
  window_.RunHandler([this] {
    window_.Timer.Idle();
    window_.OverlayIdle();
  });
}

bool TApplication::Step() {
  if (window_.Closed()) return false;
  // The close request is checked before any event is delivered, so a quit signal closes the window
  // (and saves) even while events keep arriving. Step then reports false at once.
  if (closeRequested_ && closeRequested_()) {
    window_.Close();
    return false;
  }
  DispatchPendingEvents();
  // A handler may have closed the window while events were delivered; the idle pass is skipped
  // then.
  if (window_.Closed()) return false;
  IdlePass();
  return !window_.Closed();
}

uint32_t TApplication::MillisecondsUntilNextStep() {
  // Example: a ticking timer due in 7 ms and an overlay change in 30 ms give 7. A stopped timer
  // gives 100 unless the overlay changes sooner.
  const uint32_t tick =
      window_.Timer.Ticking() ? window_.Timer.MillisecondsUntilDue() : kStoppedWaitMs;
  // A notice leaves the window on time, also while no tick comes.
  return std::min(tick, window_.MillisecondsUntilOverlayChange());
}

void TApplication::Run() {
  while (Step()) {
    const uint32_t wait = MillisecondsUntilNextStep();
    // A wait of zero means the next pass is already due, so the loop goes straight on without
    // asking the platform to wait.
    if (wait > 0) platform_.WaitForEvent(wait);
  }
}

}  // namespace zerant
