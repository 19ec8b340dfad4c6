// The flight keys the player chose, applied to the keyboard's state before
// the game reads it: the chosen key holds the very key the game looks at for
// that action, and the classic keys of a remapped action hold nothing.
// Typed characters never pass here, so the cheat and intro keys stay as
// they are.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "base/capacities.h"

namespace zerant {

enum class TFlightAction { Thrust, TurnLeft, TurnRight, Fire, Count };
inline constexpr int kFlightActionCount = static_cast<int>(TFlightAction::Count);

class TKeyRemap {
 public:
  // The virtual key chosen for an action; 0 keeps the classic keys.
  int Chosen(TFlightAction action) const { return chosen_[Index(action)]; }
  // 0 gives the action its classic keys back.
  void Choose(TFlightAction action, int virtualKey);
  void Reset() { chosen_.fill(0); }
  bool Remapped() const;
  // Whether the key flies the action now: the key chosen for it, or one of
  // its classic keys while none is chosen.
  bool Flies(TFlightAction action, int virtualKey) const;

  // The key the game reads for an action (up for thrust, space for fire).
  static int GameKey(TFlightAction action);
  // The classic keys of an action, 0 where there is none.
  static std::array<int, 3> ClassicKeys(TFlightAction action);

  void Apply(std::array<uint8_t, kKeyCount>& keys) const;

 private:
  static size_t Index(TFlightAction action) { return static_cast<size_t>(action); }
  std::array<int, kFlightActionCount> chosen_{};
};

}  // namespace zerant
