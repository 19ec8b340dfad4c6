// Gamepads through SDL's game controller layer and the mapping database SDL
// ships: any number of pads plugged in and out at any time; the one used
// last plays, unless the player prefers one by name and it is connected.
// The pad in use reports its buttons as they go down and up, and its state
// for the flight keys; in the menus its left stick moves the pointer.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "media/platform/pad_buttons.h"

namespace zerant {

// A button of the pad in use that went down or up.
struct PadAction {
  enum class Kind { None, Button };
  Kind kind = Kind::None;
  PadButton Button = PadButton::A;
  bool Down = false;
};

class SdlGamepads {
 public:
  SdlGamepads() = default;
  ~SdlGamepads();
  SdlGamepads(const SdlGamepads&) = delete;
  SdlGamepads& operator=(const SdlGamepads&) = delete;

  // Takes the controller events (device added and removed, buttons, axes).
  PadAction Handle(const SDL_Event& event);
  bool Handles(const SDL_Event& event) const;

  // What the pad in use holds; false when no pad is connected.
  bool State(TPadState& state) const;

  // How fast the left stick pushes the pointer, in frame pixels per second;
  // false while it rests in its dead zone (or no pad is connected).
  bool PointerVelocity(double& x, double& y) const;

  int Connected() const { return static_cast<int>(pads_.size()); }
  std::vector<std::string> Names() const;
  std::string ActiveName() const;
  // Empty: the one used last plays.
  void Prefer(const std::string& name);

 private:
  struct Pad {
    SDL_GameController* Controller = nullptr;
    SDL_JoystickID Id = -1;
    bool LeftTrigger = false;  // past the press threshold at the last event
    bool RightTrigger = false;
  };
  Pad* Find(SDL_JoystickID id);
  const Pad* Find(SDL_JoystickID id) const;
  const Pad* Active() const;
  // A pad that may play: any, or only the preferred one while it is here.
  bool MayPlay(const Pad& pad) const;
  void Open(int deviceIndex);
  void Close(SDL_JoystickID id);
  void ChooseActive();
  PadAction TriggerAction(Pad& pad, const SDL_ControllerAxisEvent& axis);

  std::vector<Pad> pads_;
  SDL_JoystickID active_ = -1;
  std::string preferred_;
};

}  // namespace zerant
