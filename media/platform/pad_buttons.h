// A gamepad as the game sees it, whatever its make: the buttons by their
// place on a common layout (A at the bottom of the four face buttons), the
// left stick, and which buttons the player chose to fire and thrust with.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>

namespace zerant {

enum class PadButton {
  A,
  B,
  X,
  Y,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DPadUp,
  DPadDown,
  DPadLeft,
  DPadRight,
  // The triggers count as pressed past about a quarter of their travel.
  LeftTrigger,
  RightTrigger,
  Count
};
inline constexpr int kPadButtonCount = static_cast<int>(PadButton::Count);

// The name the settings file keeps a button under ("a", "righttrigger").
const char* PadButtonName(PadButton button);
// False for a name no button has (letter case does not matter).
bool PadButtonFromName(const std::string& name, PadButton& button);
// The name the player reads ("A", "Right trigger").
const char* PadButtonLabel(PadButton button);

// What the pad in use holds at a moment.
struct TPadState {
  std::bitset<kPadButtonCount> Buttons;
  int StickX = 0;  // left stick, -32768 (left) .. 32767
  int StickY = 0;  // -32768 (up) .. 32767
  bool Held(PadButton button) const { return Buttons.test(static_cast<size_t>(button)); }
};

// The buttons that fire and thrust in flight. Turning is the stick's and the
// d-pad's; the stick pushed up and the d-pad's up also thrust.
struct TPadFlightButtons {
  PadButton Fire = PadButton::A;
  PadButton Thrust = PadButton::RightTrigger;
  friend bool operator==(const TPadFlightButtons&, const TPadFlightButtons&) = default;
};

// True for a button a flight action may take: not the d-pad (it steers) and
// not Back, Guide or Start (they leave, belong to the system, pause).
bool AssignablePadButton(PadButton button);

// The key a button holds in flight (left, right, up or the space bar), 0 for
// one that holds none.
int PadButtonFlightKey(PadButton button, const TPadFlightButtons& buttons);

// Adds the keys the pad holds for flight to a keyboard state (bit 7 set per
// virtual key): left, right, up (thrust) and the space bar (fire), as the
// keyboard's own keys give them.
void AddPadFlightKeys(const TPadState& pad, const TPadFlightButtons& buttons, uint8_t keys[256]);

}  // namespace zerant
