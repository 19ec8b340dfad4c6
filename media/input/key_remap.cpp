#include "media/input/key_remap.h"

#include <algorithm>

#include "media/input/dxinput.h"

namespace zerant {

namespace {

constexpr uint8_t kDown = 0x80;

TInputState StateOf(TFlightAction action) {
  switch (action) {
    case TFlightAction::Thrust:
      return InputUp;
    case TFlightAction::TurnLeft:
      return InputLeft;
    default:
      return InputRight;
  }
}

}  // namespace

void TKeyRemap::Choose(TFlightAction action, int virtualKey) {
  if (action == TFlightAction::Count) return;
  chosen_[Index(action)] = virtualKey >= 1 && virtualKey < kKeyCount ? virtualKey : 0;
}

bool TKeyRemap::Remapped() const {
  return std::any_of(chosen_.begin(), chosen_.end(), [](int key) { return key != 0; });
}

bool TKeyRemap::Flies(TFlightAction action, int virtualKey) const {
  if (action == TFlightAction::Count || virtualKey == 0) return false;
  const int chosen = chosen_[Index(action)];
  if (chosen != 0) return chosen == virtualKey;
  const std::array<int, 3> classic = ClassicKeys(action);
  return std::find(classic.begin(), classic.end(), virtualKey) != classic.end();
}

int TKeyRemap::GameKey(TFlightAction action) {
  switch (action) {
    case TFlightAction::Thrust:
      return VK_UP;
    case TFlightAction::TurnLeft:
      return VK_LEFT;
    case TFlightAction::TurnRight:
      return VK_RIGHT;
    default:
      return VK_SPACE;
  }
}

// Fire is the space bar alone: the flight tick asks for that key, not for a
// state of the key table.
std::array<int, 3> TKeyRemap::ClassicKeys(TFlightAction action) {
  if (action == TFlightAction::Fire) return {VK_SPACE, 0, 0};
  const std::array<int, 3>& assigned = DefaultKeyAssigns()[StateOf(action)];
  return {assigned[0], assigned[1], assigned[2]};
}

void TKeyRemap::Apply(std::array<uint8_t, kKeyCount>& keys) const {
  if (!Remapped()) return;
  const std::array<uint8_t, kKeyCount> pressed = keys;
  // First every key that changes meaning lets go: the classic keys of each
  // remapped action and the chosen keys themselves...
  for (int a = 0; a < kFlightActionCount; ++a) {
    const int chosen = chosen_[a];
    if (chosen == 0) continue;
    for (int key : ClassicKeys(static_cast<TFlightAction>(a))) {
      if (key != 0) keys[key] = 0;
    }
    keys[chosen] = 0;
  }
  // ...then each chosen key held holds its action's key.
  for (int a = 0; a < kFlightActionCount; ++a) {
    const int chosen = chosen_[a];
    if (chosen != 0 && (pressed[chosen] & kDown) != 0) {
      keys[GameKey(static_cast<TFlightAction>(a))] = kDown;
    }
  }
}

}  // namespace zerant
