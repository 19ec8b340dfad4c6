/*
 * Decides which keys the flight actions may be given. FlightKeyWork names the command a key
 * already serves, or says the value is no key at all; only keys without such work are assignable.
 * FlightKeyRefusal checks one new choice against the other actions of a TKeyRemap.
 * RefuseFlightKeys clears, in place, every key in a full set that clashes and returns the reason
 * for each.
 */
#include "shell/flight_key_rules.h"

#include "media/input/dxinput.h"
#include "media/input/key_names.h"

namespace zerant {

const char* FlightActionLabel(TFlightAction action) {
  switch (action) {
    case TFlightAction::Thrust:
      return "Thrust";
    case TFlightAction::TurnLeft:
      return "Turn left";
    case TFlightAction::TurnRight:
      return "Turn right";
    default:
      // Every value not listed above, Fire included, falls here.
      return "Fire";
  }
}

// The typed commands in flight (Esc, Backspace, the cheat letters) and the
// window's command keys.
std::string FlightKeyWork(int virtualKey) {
  switch (virtualKey) {
    case VK_BACK:
      return "Backspace shows the flight figures";
    case VK_ESCAPE:
      return "Esc leaves the mission";
    case 'D':
      return "D repairs the ship with the cheat keys";
    case 'E':
      return "E refuels the ship with the cheat keys";
    case 'S':
      return "S adds money with the cheat keys";
    case 'R':
      return "R watches the flight again at its end";
    case 'M':
      return "M turns the sound off and on";
    case 'P':
      return "P pauses the game";
    case VK_F(1):
      return "F1 opens the settings";
    case VK_F(11):
      return "F11 switches full screen";
    case VK_F(12):
      return "F12 takes a screenshot";
    default:
      // Codes 1 to 255 that carry no command give an empty text, meaning free. Zero and anything
      // outside that range are 'no key'.
      return virtualKey >= 1 && virtualKey <= 255 ? std::string() : "no key";
  }
}

bool AssignableFlightKey(int virtualKey) {
  return FlightKeyWork(virtualKey).empty();
}

namespace {

std::string HeldBy(int virtualKey, TFlightAction holder) {
  return KeyName(virtualKey) + " is the key for " + FlightActionLabel(holder);
}

}  // namespace

std::string FlightKeyRefusal(const TKeyRemap& remap, TFlightAction action, int virtualKey) {
  std::string work = FlightKeyWork(virtualKey);
  if (!work.empty()) return work;
  for (int b = 0; b < kFlightActionCount; ++b) {
    const auto other = static_cast<TFlightAction>(b);
    // The action being changed never counts against itself.
    if (other != action && remap.Flies(other, virtualKey)) return HeldBy(virtualKey, other);
  }
  return {};
}

std::array<std::string, kFlightActionCount> RefuseFlightKeys(
    std::array<int, kFlightActionCount>& keys) {
  std::array<std::string, kFlightActionCount> reasons;
  TKeyRemap chosen;
  for (int a = 0; a < kFlightActionCount; ++a) {
    // Zero means no key is chosen and gives no reason. A key that has a command is cleared before
    // it enters the set.
    reasons[a] = keys[a] == 0 ? std::string() : FlightKeyWork(keys[a]);
    if (!reasons[a].empty()) keys[a] = 0;
    chosen.Choose(static_cast<TFlightAction>(a), keys[a]);
  }
  for (int a = 0; a < kFlightActionCount; ++a) {
    if (keys[a] == 0) continue;
    for (int b = 0; b < kFlightActionCount; ++b) {
      const auto other = static_cast<TFlightAction>(b);
      // Of two that choose one key, the later gives way.
      const bool laterChoice = b > a && chosen.Chosen(other) == keys[a];
      if (b == a || laterChoice || !chosen.Flies(other, keys[a])) continue;
      reasons[a] = HeldBy(keys[a], other);
      keys[a] = 0;
      // The cleared action leaves the set at once, so later actions are not refused because of it.
      chosen.Choose(static_cast<TFlightAction>(a), 0);
      break;
    }
  }
  return reasons;
}

}  // namespace zerant
