// The cheat keys of a game started with them: D repairs the ship, E refuels
// it, S adds 100 € to the score. They act on the live world, between ticks.
#pragma once

#include "world/world_state.h"

namespace zerant {

// True when the typed character is a cheat key (either letter case), which
// then has acted.
bool ApplyCheatKey(TWorldState& world, int typed);
bool IsCheatKey(int typed);

}  // namespace zerant
