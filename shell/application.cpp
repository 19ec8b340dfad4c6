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
  }
}

void TApplication::DispatchPendingEvents() {
  PlatformEvent event;
  while (!window_.Closed() && platform_.PollEvent(event)) Dispatch(event);
}

void TApplication::IdlePass() {
  window_.RunHandler([this] { window_.Timer.Idle(); });
}

void TApplication::Run() {
  while (!window_.Closed()) {
    if (closeRequested_ && closeRequested_()) {
      window_.Close();
      break;
    }
    DispatchPendingEvents();
    if (window_.Closed()) break;
    IdlePass();
    if (window_.Closed()) break;
    const uint32_t wait =
        window_.Timer.Ticking() ? window_.Timer.MillisecondsUntilDue() : kStoppedWaitMs;
    if (wait > 0) platform_.WaitForEvent(wait);
  }
}

}  // namespace zerant
