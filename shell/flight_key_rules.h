// Which keys the player may choose for the flight actions. A flight key
// must not also be one of the game's typed commands in flight (held, it
// would repeat the command every tick of key repeat) nor one of the
// window's command keys (those never reach the key states), and the four
// actions keep keys of their own.
#pragma once

#include <array>
#include <string>

#include "media/input/key_remap.h"

namespace zerant {

// The action's name as the settings panel shows it ("Thrust", "Turn left").
const char* FlightActionLabel(TFlightAction action);

// Why the key cannot fly anything, in a few words ("D repairs the ship with
// the cheat keys"); empty when it may.
std::string FlightKeyWork(int virtualKey);
bool AssignableFlightKey(int virtualKey);

// Why the key cannot fly this action with the keys the others have now
// (its own work, or another action's key); empty when it may.
std::string FlightKeyRefusal(const TKeyRemap& remap, TFlightAction action, int virtualKey);

// The keys a settings file chooses, by action (0: none), checked all four
// together, so that the order they are written in does not matter: where
// two choose one key the first keeps it. A refused key becomes 0 and its
// reason is given, by action.
std::array<std::string, kFlightActionCount> RefuseFlightKeys(
    std::array<int, kFlightActionCount>& keys);

}  // namespace zerant
