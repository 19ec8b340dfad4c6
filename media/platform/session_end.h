// The desktop session ending while the game runs: the player logs off or
// shuts the computer down. On Windows the window is told so (WM_ENDSESSION),
// and the program may be ended as soon as that message is answered, so the
// game cannot wait for its message loop to save: save is called there and
// then, on the main thread, before the answer. On Linux the session's end is
// a signal (base/os/system.h) and nothing is watched here.
#pragma once

#include <functional>
#include <memory>

namespace zerant {

class TSessionEndWatch {
 public:
  // Watches from now on; the window's library must have started.
  explicit TSessionEndWatch(std::function<void()> save);
  ~TSessionEndWatch();
  TSessionEndWatch(const TSessionEndWatch&) = delete;
  TSessionEndWatch& operator=(const TSessionEndWatch&) = delete;

  // What the system's message comes to: save is called, once.
  void SessionEnds() {
    if (saved_) return;
    saved_ = true;
    save_();
  }

 private:
  std::function<void()> save_;
  bool saved_ = false;
  // The system's own part of the watch (on Windows, the event filter it
  // stands in front of).
  struct TSystemPart;
  std::unique_ptr<TSystemPart> system_;
};

}  // namespace zerant
