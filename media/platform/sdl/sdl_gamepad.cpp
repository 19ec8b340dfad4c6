/*
 * Keeps every connected controller in pads_ and picks one, active_, whose input counts. Handle
 * sends SDL's device events to Open and Close, which rerun ChooseActive, and turns button and
 * trigger events from the active pad into PadActions. A button press or an axis pushed past the
 * dead zone makes its pad the active one, if MayPlay allows it. State and PointerVelocity read the
 * active pad's buttons and axes from SDL directly, not from events. Triggers are axes, so each Pad
 * remembers which side of kTriggerPressed each trigger was on, and only crossings are reported.
 */
#include "media/platform/sdl/sdl_gamepad.h"

#include <algorithm>
#include <cstdlib>

namespace zerant {

namespace {

// About a quarter of the stick's travel: worn sticks rest well away from 0.
constexpr int kStickDeadZone = 8000;
// SDL's trigger axes run from 0 to 32767; the same threshold is used by TriggerAction and State,
// so the reported events and the polled state agree.
constexpr int kTriggerPressed = 8000;
// SDL axes reach -32768 at one end; Deflection clamps the magnitude to this value, so full tilt
// gives exactly 1 in both directions.
constexpr int kAxisMax = 32767;
// The pointer crosses the 805-pixel frame in under a second at full tilt.
constexpr double kPointerPixelsPerSecond = 1000.0;

// 0 inside the dead zone, growing to 1 at full tilt (signed).
double Deflection(int value) {
  const int magnitude = std::abs(value);
  // The edge belongs to the dead zone: a value of exactly 8000 still reads as rest.
  if (magnitude <= kStickDeadZone) return 0.0;
  // The share of travel past the dead zone: a value of 20383 gives 12383 / 24767, about 0.5;
  // -32768 is clamped to 32767 and gives -1.
  const double share = static_cast<double>(std::min(magnitude, kAxisMax) - kStickDeadZone) /
                       (kAxisMax - kStickDeadZone);
  return value < 0 ? -share : share;
}

// Returns false for SDL buttons that have no PadButton, and then leaves button unset, so callers
// must check the result before they read it.
bool ButtonFromSdl(Uint8 sdlButton, PadButton& button) {
  switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_A:
      button = PadButton::A;
      return true;
    case SDL_CONTROLLER_BUTTON_B:
      button = PadButton::B;
      return true;
    case SDL_CONTROLLER_BUTTON_X:
      button = PadButton::X;
      return true;
    case SDL_CONTROLLER_BUTTON_Y:
      button = PadButton::Y;
      return true;
    case SDL_CONTROLLER_BUTTON_BACK:
      button = PadButton::Back;
      return true;
    case SDL_CONTROLLER_BUTTON_GUIDE:
      button = PadButton::Guide;
      return true;
    case SDL_CONTROLLER_BUTTON_START:
      button = PadButton::Start;
      return true;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      button = PadButton::LeftStick;
      return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      button = PadButton::RightStick;
      return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      button = PadButton::LeftShoulder;
      return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      button = PadButton::RightShoulder;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      button = PadButton::DPadUp;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      button = PadButton::DPadDown;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      button = PadButton::DPadLeft;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      button = PadButton::DPadRight;
      return true;
    default:
      return false;
  }
}

// Unnamed pads all read "Gamepad", so a preference for that name matches every one of them.
std::string NameOf(SDL_GameController* controller) {
  const char* name = SDL_GameControllerName(controller);
  return name ? name : "Gamepad";
}

}  // namespace

// Copying is deleted, so each controller is closed exactly once, here.
SdlGamepads::~SdlGamepads() {
  for (Pad& pad : pads_) SDL_GameControllerClose(pad.Controller);
}

// The same event types that Handle acts on; callers route these here instead of handling them
// themselves.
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

// Returns a pointer into pads_, which goes stale after the next push_back or erase.
SdlGamepads::Pad* SdlGamepads::Find(SDL_JoystickID id) {
  for (Pad& pad : pads_) {
    if (pad.Id == id) return &pad;
  }
  return nullptr;
}

const SdlGamepads::Pad* SdlGamepads::Find(SDL_JoystickID id) const {
  for (const Pad& pad : pads_) {
    if (pad.Id == id) return &pad;
  }
  return nullptr;
}

// -1 means no pad is active; an id whose pad has gone also gives null, because Find fails.
const SdlGamepads::Pad* SdlGamepads::Active() const {
  return active_ >= 0 ? Find(active_) : nullptr;
}

// With a preference set, only pads of that name may play while one of them is connected; otherwise
// every pad may. For example, if "X" is preferred but absent, any pad plays.
bool SdlGamepads::MayPlay(const Pad& pad) const {
  if (preferred_.empty()) return true;
  const bool preferredHere = std::any_of(pads_.begin(), pads_.end(), [this](const Pad& p) {
    return NameOf(p.Controller) == preferred_;
  });
  return !preferredHere || NameOf(pad.Controller) == preferred_;
}

// After a pad came or went, or the preference changed: the newest pad that
// may play.
void SdlGamepads::ChooseActive() {
  // The current pad stays active while it may still play; otherwise active_ is cleared and a new
  // pad is chosen.
  if (const Pad* active = Active(); active != nullptr && MayPlay(*active)) return;
  active_ = -1;
  // Open appends, so walking backwards tries the newest pad first; if none may play, active_ stays
  // -1.
  for (auto it = pads_.rbegin(); it != pads_.rend(); ++it) {
    if (MayPlay(*it)) {
      active_ = it->Id;
      return;
    }
  }
}

void SdlGamepads::Open(int deviceIndex) {
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  // A negative id is SDL's failure value; a second added event for a pad already held is ignored.
  if (id < 0 || Find(id)) return;
  if (SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex)) {
    pads_.push_back(Pad{controller, id});
    // A pad just plugged in is the one the player means to use.
    if (MayPlay(pads_.back())) active_ = id;
    // Keeps the new pad chosen above; if it may not play, this keeps or restores a pad that may.
    ChooseActive();
  }
}

void SdlGamepads::Close(SDL_JoystickID id) {
  Pad* pad = Find(id);
  if (!pad) return;
  SDL_GameControllerClose(pad->Controller);
  // The index is recovered from the pointer's offset into the vector; pad is not used after the
  // erase.
  pads_.erase(pads_.begin() + (pad - pads_.data()));
  if (active_ == id) active_ = -1;
  ChooseActive();
}

void SdlGamepads::Prefer(const std::string& name) {
  preferred_ = name;
  ChooseActive();
}

std::vector<std::string> SdlGamepads::Names() const {
  std::vector<std::string> names;
  for (const Pad& pad : pads_) names.push_back(NameOf(pad.Controller));
  return names;
}

std::string SdlGamepads::ActiveName() const {
  const Pad* pad = Active();
  return pad ? NameOf(pad->Controller) : std::string();
}

// Every pad's trigger flags are updated, but only the active pad produces an action, so switching
// pads later does not report an old crossing.
PadAction SdlGamepads::TriggerAction(Pad& pad, const SDL_ControllerAxisEvent& axis) {
  PadAction action;
  const bool left = axis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT;
  if (!left && axis.axis != SDL_CONTROLLER_AXIS_TRIGGERRIGHT) return action;
  bool& pressed = left ? pad.LeftTrigger : pad.RightTrigger;
  const bool now = axis.value > kTriggerPressed;
  // No crossing gives Kind::None: a trigger held down through many motion events reports one
  // press.
  if (now == pressed) return action;
  pressed = now;
  if (pad.Id != active_) return action;
  action.kind = PadAction::Kind::Button;
  action.Button = left ? PadButton::LeftTrigger : PadButton::RightTrigger;
  action.Down = now;
  return action;
}

PadAction SdlGamepads::Handle(const SDL_Event& event) {
  PadAction action;
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      Open(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      Close(event.cdevice.which);
      break;
    case SDL_CONTROLLERAXISMOTION: {
      Pad* pad = Find(event.caxis.which);
      if (!pad || !MayPlay(*pad)) break;
      // Any axis counts, triggers included, and this runs before TriggerAction, so the trigger
      // pull that makes a pad active is also reported.
      if (std::abs(event.caxis.value) > kStickDeadZone) active_ = pad->Id;
      action = TriggerAction(*pad, event.caxis);
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const Pad* pad = Find(event.cbutton.which);
      if (!pad || !MayPlay(*pad)) break;
      const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
      // A press takes over the active pad; a release from a pad that is not active is dropped.
      if (down) active_ = pad->Id;
      if (pad->Id != active_) break;
      PadButton button;
      if (!ButtonFromSdl(event.cbutton.button, button)) break;
      action.kind = PadAction::Kind::Button;
      action.Button = button;
      action.Down = down;
      break;
    }
    default:
      break;
  }
  return action;
}

// Clears state first, so a false result still leaves an empty state.
bool SdlGamepads::State(TPadState& state) const {
  state = TPadState{};
  const Pad* pad = Active();
  if (!pad) return false;
  SDL_GameController* c = pad->Controller;
  // Every SDL button is polled; those that ButtonFromSdl cannot map are skipped.
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
    PadButton button;
    if (ButtonFromSdl(static_cast<Uint8>(b), button) &&
        SDL_GameControllerGetButton(c, static_cast<SDL_GameControllerButton>(b)) != 0) {
      state.Buttons.set(static_cast<size_t>(button));
    }
  }
  if (SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > kTriggerPressed) {
    state.Buttons.set(static_cast<size_t>(PadButton::LeftTrigger));
  }
  if (SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > kTriggerPressed) {
    state.Buttons.set(static_cast<size_t>(PadButton::RightTrigger));
  }
  // The stick values are raw, with no dead zone applied here.
  state.StickX = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX);
  state.StickY = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY);
  return true;
}

bool SdlGamepads::PointerVelocity(double& x, double& y) const {
  x = 0.0;
  y = 0.0;
  const Pad* pad = Active();
  if (!pad) return false;
  // Full tilt gives 1000 pixels per second and half tilt about 500.
  x = Deflection(SDL_GameControllerGetAxis(pad->Controller, SDL_CONTROLLER_AXIS_LEFTX)) *
      kPointerPixelsPerSecond;
  y = Deflection(SDL_GameControllerGetAxis(pad->Controller, SDL_CONTROLLER_AXIS_LEFTY)) *
      kPointerPixelsPerSecond;
  // A connected pad whose stick rests in the dead zone also returns false.
  return x != 0.0 || y != 0.0;
}

}  // namespace zerant
