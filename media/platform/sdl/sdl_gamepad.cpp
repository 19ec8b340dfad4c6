#include "media/platform/sdl/sdl_gamepad.h"

#include <algorithm>
#include <cstdlib>

namespace zerant {

namespace {

// About a quarter of the stick's travel: worn sticks rest well away from 0.
constexpr int kStickDeadZone = 8000;
constexpr int kTriggerPressed = 8000;
constexpr int kAxisMax = 32767;
// The pointer crosses the 805-pixel frame in under a second at full tilt.
constexpr double kPointerPixelsPerSecond = 1000.0;

constexpr int kVkSpace = 0x20;
constexpr int kVkLeft = 0x25;
constexpr int kVkUp = 0x26;
constexpr int kVkRight = 0x27;
constexpr int kCharReturn = 13;
constexpr int kCharEscape = 27;

// 0 inside the dead zone, growing to 1 at full tilt (signed).
double Deflection(int value) {
  const int magnitude = std::abs(value);
  if (magnitude <= kStickDeadZone) return 0.0;
  const double share = static_cast<double>(std::min(magnitude, kAxisMax) - kStickDeadZone) /
                       (kAxisMax - kStickDeadZone);
  return value < 0 ? -share : share;
}

}  // namespace

SdlGamepads::~SdlGamepads() {
  for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
}

bool SdlGamepads::Handles(const SDL_Event& event) const {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
      return true;
    default:
      return false;
  }
}

SDL_GameController* SdlGamepads::Find(SDL_JoystickID id) const {
  for (SDL_GameController* pad : pads_) {
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id) return pad;
  }
  return nullptr;
}

SDL_GameController* SdlGamepads::Active() const {
  return active_ >= 0 ? Find(active_) : nullptr;
}

void SdlGamepads::Open(int deviceIndex) {
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  if (id < 0 || Find(id)) return;
  if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) {
    pads_.push_back(pad);
    // A pad just plugged in is the one the player means to use.
    active_ = id;
  }
}

void SdlGamepads::Close(SDL_JoystickID id) {
  SDL_GameController* pad = Find(id);
  if (!pad) return;
  SDL_GameControllerClose(pad);
  pads_.erase(std::remove(pads_.begin(), pads_.end(), pad), pads_.end());
  if (active_ == id) {
    active_ =
        pads_.empty() ? -1 : SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pads_.back()));
  }
}

PadAction SdlGamepads::Handle(const SDL_Event& event, bool menus) {
  PadAction action;
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      Open(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      Close(event.cdevice.which);
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (std::abs(event.caxis.value) > kStickDeadZone && Find(event.caxis.which)) {
        active_ = event.caxis.which;
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      if (!Find(event.cbutton.which)) break;
      const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
      if (down) active_ = event.cbutton.which;
      if (event.cbutton.which != active_) break;
      switch (event.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_A:
          // In flight A is read as the fire key's state instead.
          if (menus) action.kind = down ? PadAction::Kind::Press : PadAction::Kind::Release;
          break;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK:
          if (down) action = {PadAction::Kind::Char, kCharEscape};
          break;
        case SDL_CONTROLLER_BUTTON_START:
          if (down) action = {PadAction::Kind::Char, kCharReturn};
          break;
        default:
          break;
      }
      break;
    }
    default:
      break;
  }
  return action;
}

void SdlGamepads::AddFlightKeys(uint8_t keys[256]) const {
  SDL_GameController* pad = Active();
  if (!pad) return;
  auto button = [pad](SDL_GameControllerButton b) {
    return SDL_GameControllerGetButton(pad, b) != 0;
  };
  const int stickX = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
  const int stickY = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY);
  const int trigger = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
  if (stickX < -kStickDeadZone || button(SDL_CONTROLLER_BUTTON_DPAD_LEFT)) keys[kVkLeft] = 0x80;
  if (stickX > kStickDeadZone || button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) keys[kVkRight] = 0x80;
  if (stickY < -kStickDeadZone || trigger > kTriggerPressed ||
      button(SDL_CONTROLLER_BUTTON_DPAD_UP)) {
    keys[kVkUp] = 0x80;
  }
  if (button(SDL_CONTROLLER_BUTTON_A)) keys[kVkSpace] = 0x80;
}

bool SdlGamepads::PointerVelocity(double& x, double& y) const {
  x = 0.0;
  y = 0.0;
  SDL_GameController* pad = Active();
  if (!pad) return false;
  x = Deflection(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX)) *
      kPointerPixelsPerSecond;
  y = Deflection(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY)) *
      kPointerPixelsPerSecond;
  return x != 0.0 || y != 0.0;
}

}  // namespace zerant
