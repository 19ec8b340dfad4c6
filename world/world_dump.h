// The world as zerant-replay's dump shows it, under the game's own names.
#pragma once

#include <nlohmann/json.hpp>

namespace zerant {

class TGameWindow;

void DumpWorld(const TGameWindow& game, nlohmann::json& out);

}  // namespace zerant
