/*
 * Turns the platform's keyboard and controller snapshots into per-key down flags and a set of
 * active input states. Update rebuilds both each frame: it clears, reads the keyboard only when
 * Initialized and, with ActiveOnly, in the foreground, masks held-back keys, applies Remap, merges
 * controller keys, then marks each state that has a down assigned key. A held-back key reads as up
 * until a snapshot shows it released, which ends the hold; PressedAnew ends it at once.
 */
#include "media/input/dxinput.h"

#include "media/platform/platform.h"

namespace zerant {

const TKeyAssigns& DefaultKeyAssigns() {
  static const TKeyAssigns assigns = [] {
    TKeyAssigns a{};
    a[InputUp] = {'K', VK_UP, VK_NUMPAD(8)};
    a[InputDown] = {'J', VK_DOWN, VK_NUMPAD(2)};
    a[InputLeft] = {'H', VK_LEFT, VK_NUMPAD(4)};
    a[InputRight] = {'L', VK_RIGHT, VK_NUMPAD(6)};
    a[InputButton(1)] = {'Z', VK_SPACE, 0};
    a[InputButton(2)] = {'X', VK_RETURN, 0};
    a[InputButton(9)] = {VK_F(2), 0, 0};
    return a;
  }();
  return assigns;
}

TKeyboard::TKeyboard(Platform& platform) : Assigns(DefaultKeyAssigns()), platform_(platform) {}

void TKeyboard::Update() {
  // Cleared first, so every early return leaves all keys up and no state active.
  keys_.fill(0);
  ActiveStates.reset();
  if (!Initialized) return;
  if (ActiveOnly && !platform_.IsForeground()) return;
  platform_.KeyboardState(keys_.data());
  MaskHeldBack(keys_, heldBack_);
  // Remap touches keyboard keys only, before the controller keys are ORed in.
  Remap.Apply(keys_);
  std::array<uint8_t, kKeyCount> controllers{};
  platform_.ControllerKeys(controllers.data());
  MaskHeldBack(controllers, heldBackControllers_);
  for (size_t key = 0; key < keys_.size(); ++key) keys_[key] |= controllers[key];
  for (int state = 0; state < kInputStateCount; ++state) {
    for (int code : Assigns[state]) {
      // Zero codes are empty slots and never count.
      if (code != 0 && KeyDown(code)) {
        ActiveStates.set(state);
        break;
      }
    }
  }
}

void TKeyboard::MaskHeldBack(std::array<uint8_t, kKeyCount>& keys, TKeySet& heldBack) {
  if (heldBack.none()) return;
  for (size_t key = 0; key < keys.size(); ++key) {
    if (!heldBack.test(key)) continue;
    // Bit 0x80 is the down flag: a held key that is still down reads as up, and once it is up the
    // hold is lifted so the next press counts.
    if ((keys[key] & 0x80) != 0) {
      keys[key] = 0;
    } else {
      heldBack.reset(key);
    }
  }
}

void TKeyboard::HoldBackUntilReleased(int virtualKey) {
  if (virtualKey >= 1 && virtualKey < kKeyCount) heldBack_.set(static_cast<size_t>(virtualKey));
}

void TKeyboard::HoldBackControllerKeyUntilReleased(int virtualKey) {
  if (virtualKey >= 1 && virtualKey < kKeyCount) {
    heldBackControllers_.set(static_cast<size_t>(virtualKey));
  }
}

void TKeyboard::PressedAnew(int virtualKey) {
  if (virtualKey < 1 || virtualKey >= kKeyCount) return;
  heldBack_.reset(static_cast<size_t>(virtualKey));
  heldBackControllers_.reset(static_cast<size_t>(virtualKey));
}

bool TKeyboard::KeyDown(int virtualKey) const {
  if (virtualKey < 1 || virtualKey > 255) return false;
  return (keys_[virtualKey] & 0x80) != 0;
}

TDXInput::TDXInput(Platform& platform) : Keyboard(platform) {}

}  // namespace zerant
