/*
 * Maps each gamepad button to the name the settings file keeps and the label the player reads,
 * says which buttons a flight action may take, and turns a pad's state into the keyboard keys
 * flight reads. kNames is indexed by the PadButton value, so its order must follow the enum.
 * AddPadFlightKeys runs every button through PadButtonFlightKey and then adds the stick past a
 * dead zone; it only sets keys and never clears one the keyboard already holds.
 */
#include "media/platform/pad_buttons.h"

#include <array>

#include "base/files/file_search.h"
#include "media/input/dxinput.h"

namespace zerant {

namespace {

// One entry per button: Name is what the settings file stores, Label is what the player is shown.
struct TButtonNames {
  const char* Name;
  const char* Label;
};

// By PadButton. The names are those SDL's mapping database uses, so a
// settings file reads the same to anyone who knows it.
constexpr std::array<TButtonNames, kPadButtonCount> kNames = {{
    {"a", "A"},
    {"b", "B"},
    {"x", "X"},
    {"y", "Y"},
    {"back", "Back"},
    {"guide", "Guide"},
    {"start", "Start"},
    {"leftstick", "Left stick press"},
    {"rightstick", "Right stick press"},
    {"leftshoulder", "Left shoulder"},
    {"rightshoulder", "Right shoulder"},
    {"dpup", "D-pad up"},
    {"dpdown", "D-pad down"},
    {"dpleft", "D-pad left"},
    {"dpright", "D-pad right"},
    {"lefttrigger", "Left trigger"},
    {"righttrigger", "Right trigger"},
}};

// About a quarter of the stick's travel: worn sticks rest well away from 0.
constexpr int kStickDeadZone = 8000;

}  // namespace

const char* PadButtonName(PadButton button) {
  const int index = static_cast<int>(button);
  // Any value outside the table, Count included, gives an empty string instead of reading past
  // kNames.
  return index >= 0 && index < kPadButtonCount ? kNames[index].Name : "";
}

const char* PadButtonLabel(PadButton button) {
  const int index = static_cast<int>(button);
  return index >= 0 && index < kPadButtonCount ? kNames[index].Label : "";
}

// A linear search over every name; on false, button is left as it was.
bool PadButtonFromName(const std::string& name, PadButton& button) {
  for (int i = 0; i < kPadButtonCount; ++i) {
    if (SameTextAscii(name, kNames[i].Name)) {
      button = static_cast<PadButton>(i);
      return true;
    }
  }
  return false;
}

bool AssignablePadButton(PadButton button) {
  switch (button) {
    case PadButton::Back:
    case PadButton::Guide:
    case PadButton::Start:
    case PadButton::DPadUp:
    case PadButton::DPadDown:
    case PadButton::DPadLeft:
    case PadButton::DPadRight:
    case PadButton::Count:
      return false;
    default:
      return true;
  }
}

int PadButtonFlightKey(PadButton button, const TPadFlightButtons& buttons) {
  // Fire is tested first, so a button set as both Fire and Thrust gives only the space bar. D-pad
  // up thrusts whichever button Thrust is.
  if (button == buttons.Fire) return VK_SPACE;
  if (button == buttons.Thrust || button == PadButton::DPadUp) return VK_UP;
  if (button == PadButton::DPadLeft) return VK_LEFT;
  if (button == PadButton::DPadRight) return VK_RIGHT;
  // D-pad down and every button that is neither Fire nor Thrust hold no key.
  return 0;
}

void AddPadFlightKeys(const TPadState& pad, const TPadFlightButtons& buttons, uint8_t keys[256]) {
  for (int b = 0; b < kPadButtonCount; ++b) {
    const auto button = static_cast<PadButton>(b);
    const int key = PadButtonFlightKey(button, buttons);
    if (key != 0 && pad.Held(button)) keys[key] = 0x80;
  }
  // The stick counts only past kStickDeadZone: StickX -9000 holds left, -7000 holds nothing. A
  // stick pushed down holds no key.
  if (pad.StickX < -kStickDeadZone) keys[VK_LEFT] = 0x80;
  if (pad.StickX > kStickDeadZone) keys[VK_RIGHT] = 0x80;
  if (pad.StickY < -kStickDeadZone) keys[VK_UP] = 0x80;
}

}  // namespace zerant
