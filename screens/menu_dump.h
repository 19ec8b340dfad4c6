// The menus' part of zerant-replay's state dump.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace zerant {

class TScreens;

// Adds the button table, the cursor, the ship preview angle, the credits and
// intro counters, the selections, the two flames and the About box to out.
void DumpMenus(const TScreens& game, nlohmann::json& out);

}  // namespace zerant
