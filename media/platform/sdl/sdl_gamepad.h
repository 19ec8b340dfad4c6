// Gamepads through SDL's game controller layer and the mapping database SDL
// ships: any number of pads plugged in and out at any time; the one used
// last plays. In flight a pad gives the same key states and characters as
// the keyboard; in the menus its left stick moves the pointer.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace zerant {

// What one pad event asks of the window.
struct PadAction {
  enum class Kind { None, Char, Press, Release };
  Kind kind = Kind::None;
  int Char = 0;  // Kind::Char: the typed character
};

class SdlGamepads {
 public:
  SdlGamepads() = default;
  ~SdlGamepads();
  SdlGamepads(const SdlGamepads&) = delete;
  SdlGamepads& operator=(const SdlGamepads&) = delete;

  // Takes the controller events (device added and removed, buttons, axes).
  // menus: the pointer is showing, so A clicks instead of firing.
  PadAction Handle(const SDL_Event& event, bool menus);
  bool Handles(const SDL_Event& event) const;

  // The flight controls the active pad holds, added to the keyboard's
  // virtual-key states: Left, Right, Up (thrust) and Space (fire).
  void AddFlightKeys(uint8_t keys[256]) const;

  // How fast the left stick pushes the pointer, in frame pixels per second;
  // false while it rests in its dead zone (or no pad is connected).
  bool PointerVelocity(double& x, double& y) const;

  int Connected() const { return static_cast<int>(pads_.size()); }

 private:
  SDL_GameController* Find(SDL_JoystickID id) const;
  SDL_GameController* Active() const;
  void Open(int deviceIndex);
  void Close(SDL_JoystickID id);

  std::vector<SDL_GameController*> pads_;
  SDL_JoystickID active_ = -1;
};

}  // namespace zerant
