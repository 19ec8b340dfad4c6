// Keyboard input: sampled once per tick into key flags and abstract states.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>

#include "base/capacities.h"
#include "media/input/key_remap.h"

namespace zerant {

class Platform;

enum TInputState {
  InputUp,
  InputDown,
  InputLeft,
  InputRight,
  InputButton1,
  // InputButton2 .. InputButton32 follow: InputButton1 + n - 1
};
constexpr int InputButton(int n) {
  return InputButton1 + n - 1;
}

using TInputStates = std::bitset<kInputStateCount>;
using TKeyAssigns = std::array<std::array<int, 3>, kInputStateCount>;

// Windows virtual-key codes the game and its key table use.
enum VirtualKey : int {
  VK_BACK = 0x08,
  VK_TAB = 0x09,
  VK_RETURN = 0x0D,
  VK_SHIFT = 0x10,
  VK_CONTROL = 0x11,
  VK_MENU = 0x12,
  VK_CAPITAL = 0x14,
  VK_ESCAPE = 0x1B,
  VK_SPACE = 0x20,
  VK_PRIOR = 0x21,
  VK_NEXT = 0x22,
  VK_END = 0x23,
  VK_HOME = 0x24,
  VK_LEFT = 0x25,
  VK_UP = 0x26,
  VK_RIGHT = 0x27,
  VK_DOWN = 0x28,
  VK_INSERT = 0x2D,
  VK_DELETE = 0x2E,
  VK_LWIN = 0x5B,
  VK_RWIN = 0x5C,
  VK_APPS = 0x5D,
  VK_NUMPAD0 = 0x60,
  VK_MULTIPLY = 0x6A,
  VK_ADD = 0x6B,
  VK_SUBTRACT = 0x6D,
  VK_DECIMAL = 0x6E,
  VK_DIVIDE = 0x6F,
  VK_F1 = 0x70,
  VK_NUMLOCK = 0x90,
  VK_SCROLL = 0x91,
};
constexpr int VK_NUMPAD(int digit) {
  return VK_NUMPAD0 + digit;
}
constexpr int VK_F(int n) {
  return VK_F1 + n - 1;
}

// The key table the game window's design holds.
const TKeyAssigns& DefaultKeyAssigns();

class TKeyboard {
 public:
  explicit TKeyboard(Platform& platform);

  // Samples the keyboard (its keys remapped as Remap says), then the other
  // controls: KeyDown and ActiveStates hold until the next Update.
  void Update();
  TInputStates ActiveStates;
  // Bit 7 of the entry; codes outside 1..255 give false.
  bool KeyDown(int virtualKey) const;
  const std::array<uint8_t, kKeyCount>& KeyStates() const { return keys_; }

  // For each of the 36 states, three virtual-key codes (0 = none).
  TKeyAssigns Assigns;
  // The flight keys the player chose.
  TKeyRemap Remap;
  bool Initialized = true;
  // Reports nothing while the game window is not the foreground window.
  bool ActiveOnly = true;

  // A press something else took (the settings panel, the pause) is not the
  // flight's: the key reads as up until it is let go, or pressed anew.
  // Keyboard keys by the code the key events give (before the remap); the
  // other controls by the key they hold in flight.
  void HoldBackUntilReleased(int virtualKey);
  void HoldBackControllerKeyUntilReleased(int virtualKey);
  // A fresh press of the key (by any control) is the flight's again.
  void PressedAnew(int virtualKey);

 private:
  using TKeySet = std::bitset<kKeyCount>;
  // Clears the held-back keys that are down; forgets those let go.
  static void MaskHeldBack(std::array<uint8_t, kKeyCount>& keys, TKeySet& heldBack);

  Platform& platform_;
  std::array<uint8_t, kKeyCount> keys_{};
  TKeySet heldBack_;
  TKeySet heldBackControllers_;
};

class TDXInput {
 public:
  explicit TDXInput(Platform& platform);
  TKeyboard Keyboard;
};

}  // namespace zerant
