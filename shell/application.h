// The message loop of the one game window: events go to the window's
// handlers, and the frame timer ticks from the idle passes in between.
#pragma once

#include <functional>

#include "shell/game_window.h"

namespace zerant {

class TApplication {
 public:
  TApplication(Platform& platform, TGameWindow& window) : platform_(platform), window_(window) {}

  // Delivers every waiting event to the window.
  void DispatchPendingEvents();
  void Dispatch(const PlatformEvent& event);
  // One idle pass: the frame timer ticks if its interval has passed.
  void IdlePass();
  // One pass of the message loop: the waiting events, then an idle pass.
  // False once the window has closed. A host that owns the loop itself (a
  // browser calls the page back once per frame) runs the game by this.
  bool Step();
  // How long the loop may sleep before the next pass is due.
  uint32_t MillisecondsUntilNextStep();
  // Runs until the window closes. Between ticks the loop sleeps until the
  // next event or the next tick is due, so an idle game leaves the processor free.
  void Run();
  // Run closes the window (saving, as the close button does) once requested
  // says so: a quit signal in the real program.
  void CloseWhen(std::function<bool()> requested) { closeRequested_ = std::move(requested); }

 private:
  Platform& platform_;
  TGameWindow& window_;
  std::function<bool()> closeRequested_;
};

}  // namespace zerant
