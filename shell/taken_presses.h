// The presses an overlay took (the settings panel, the pause): the rest of
// each such press goes nowhere either. The window system delivers one press
// as several events, the key going down, then the characters it types
// (again and again while it is held), then the key going up; so Esc that
// closes the panel must not also arrive as the typed Esc that leaves the
// mission once the panel is gone. A typed character names no key: it
// belongs to the last key that went down and is still held.
#pragma once

#include <bitset>

#include "base/capacities.h"
#include "media/platform/pad_buttons.h"
#include "media/platform/platform.h"

namespace zerant {

class TTakenPresses {
 public:
  // Looks at every event in turn, before anything acts on it; true when it
  // is the rest of a press that was taken (a typed character, a release).
  bool RestOfTakenPress(const PlatformEvent& event);
  // An overlay took this event; when it begins a press (a key, a mouse
  // button or a gamepad button going down), the rest of the press is
  // taken with it.
  void Take(const PlatformEvent& event);
  // The key the typed characters come from now; 0 when none is held.
  int TypingKey() const { return lastKeyDown_; }

 private:
  static constexpr int kMouseButtons = 8;

  std::bitset<kKeyCount> keys_;
  std::bitset<kMouseButtons> mouseButtons_;
  std::bitset<kPadButtonCount> padButtons_;
  int lastKeyDown_ = 0;  // held now, 0 when it went up
};

}  // namespace zerant
