// Keyboard input: sampled once per tick into key flags and abstract states.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>

#include "shell/capacities.h"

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
constexpr int InputButton(int n) { return InputButton1 + n - 1; }

using TInputStates = std::bitset<kInputStateCount>;

class TKeyboard {
 public:
  explicit TKeyboard(Platform& platform);

  // Samples the keyboard: KeyDown and ActiveStates hold until the next Update.
  void Update();
  TInputStates ActiveStates;
  // Bit 7 of the entry; codes outside 1..255 give false.
  bool KeyDown(int virtualKey) const;
  const std::array<uint8_t, kKeyCount>& KeyStates() const { return keys_; }

  // For each of the 36 states, three virtual-key codes (0 = none).
  std::array<std::array<int, 3>, kInputStateCount> Assigns{};
  bool Initialized = true;
  bool ActiveOnly = true;

 private:
  Platform& platform_;
  std::array<uint8_t, kKeyCount> keys_{};
};

class TDXInput {
 public:
  explicit TDXInput(Platform& platform);
  TKeyboard Keyboard;
};

}  // namespace zerant
