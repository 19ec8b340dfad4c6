// The state dump's part for what lies over the game: pause, notices, the
// menus' highlight, the settings panel and the player's controls.
#pragma once

#include <nlohmann/json.hpp>

namespace zerant {

class TGameWindow;

void DumpOverlay(const TGameWindow& window, nlohmann::json& out);

}  // namespace zerant
