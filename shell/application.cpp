#include "shell/application.h"

namespace zerant {

namespace {
// How long the loop sleeps when the timer does not run (start-up failed):
// only events can change anything then.
constexpr uint32_t kStoppedWaitMs = 100;
}  // namespace

void TApplication::Dispatch(const PlatformEvent& event) {
  TGameWindow& w = window_;
  switch (event.type) {
    case PlatformEvent::Type::Char:
      w.RunHandler([&] { w.FormKeyPress(event.Char); });
      break;
    case PlatformEvent::Type::MouseDown:
    case PlatformEvent::Type::MouseUp:
    case PlatformEvent::Type::MouseMove:
    case PlatformEvent::Type::MouseWheel:
      w.RunHandler([&] { w.MouseEvent(event); });
      break;
    case PlatformEvent::Type::FocusGained:
      w.Timer.Activate();
      break;
    case PlatformEvent::Type::FocusLost:
      w.Timer.Deactivate();
      break;
    case PlatformEvent::Type::Close:
      w.Close();
      break;
    case PlatformEvent::Type::KeyDown:
    case PlatformEvent::Type::KeyUp:
      break;  // the keyboard is sampled inside the tick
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
    case PlatformEvent::Type::AudioDeviceAdded:
      w.RunHandler([&] { w.AudioDeviceAdded(); });
      break;
    case PlatformEvent::Type::AudioDeviceRemoved:
      w.RunHandler([&] { w.AudioDeviceRemoved(); });
      break;
  }
}

void TApplication::DispatchPendingEvents() {
  PlatformEvent event;
  while (!window_.Closed() && platform_.PollEvent(event)) Dispatch(event);
}

void TApplication::IdlePass() {
  window_.RunHandler([this] { window_.Timer.Idle(); });
}

bool TApplication::Step() {
  if (window_.Closed()) return false;
  if (closeRequested_ && closeRequested_()) {
    window_.Close();
    return false;
  }
  DispatchPendingEvents();
  if (window_.Closed()) return false;
  IdlePass();
  return !window_.Closed();
}

uint32_t TApplication::MillisecondsUntilNextStep() {
  return window_.Timer.Ticking() ? window_.Timer.MillisecondsUntilDue() : kStoppedWaitMs;
}

void TApplication::Run() {
  while (Step()) {
    const uint32_t wait = MillisecondsUntilNextStep();
    if (wait > 0) platform_.WaitForEvent(wait);
  }
}

}  // namespace zerant
