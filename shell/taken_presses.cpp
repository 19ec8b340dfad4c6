/*
 * Keeps one bit for each key, mouse button and gamepad button whose press an overlay took. Take
 * sets the bit when the press begins. RestOfTakenPress clears it on the release and swallows that
 * release, along with any characters typed while the taken key is still the last one down.
 */
#include "shell/taken_presses.h"

namespace zerant {

namespace {

template <size_t N>
bool Inside(const std::bitset<N>&, int index) {
  // Indices outside the set, negative ones included, are ignored, because std::bitset's indexed
  // set, reset and test would throw on them.
  return index >= 0 && static_cast<size_t>(index) < N;
}

// Clears the bit; true when it was set.
template <size_t N>
bool Clear(std::bitset<N>& bits, int index) {
  if (!Inside(bits, index) || !bits.test(static_cast<size_t>(index))) return false;
  bits.reset(static_cast<size_t>(index));
  return true;
}

template <size_t N>
void Set(std::bitset<N>& bits, int index) {
  if (Inside(bits, index)) bits.set(static_cast<size_t>(index));
}

template <size_t N>
bool Test(const std::bitset<N>& bits, int index) {
  return Inside(bits, index) && bits.test(static_cast<size_t>(index));
}

}  // namespace

bool TTakenPresses::RestOfTakenPress(const PlatformEvent& event) {
  using Type = PlatformEvent::Type;
  switch (event.type) {
    case Type::KeyDown:
      // A fresh press belongs to whoever takes it now.
      lastKeyDown_ = event.Key;
      Clear(keys_, event.Key);
      return false;
    case Type::KeyUp:
      if (event.Key == lastKeyDown_) lastKeyDown_ = 0;
      return Clear(keys_, event.Key);
    case Type::Char:
      // A character is swallowed only while the key that typed it is still held and that key's
      // press was taken.
      return lastKeyDown_ != 0 && Test(keys_, lastKeyDown_);
    case Type::MouseDown:
      Clear(mouseButtons_, event.Button);
      return false;
    case Type::MouseUp:
      return Clear(mouseButtons_, event.Button);
    case Type::GamepadButton:
      // For gamepad buttons a nonzero Key marks the press and zero marks the release.
      if (event.Key != 0) {
        Clear(padButtons_, event.Button);
        return false;
      }
      return Clear(padButtons_, event.Button);
    default:
      return false;
  }
}

void TTakenPresses::Take(const PlatformEvent& event) {
  using Type = PlatformEvent::Type;
  switch (event.type) {
    case Type::KeyDown:
      Set(keys_, event.Key);
      break;
    case Type::MouseDown:
      Set(mouseButtons_, event.Button);
      break;
    case Type::GamepadButton:
      if (event.Key != 0) Set(padButtons_, event.Button);
      break;
    default:
      break;
  }
}

}  // namespace zerant
