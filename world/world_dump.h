// The world as zerant-replay's dump shows it, under the game's own names.
#pragma once

#include <nlohmann/json.hpp>

namespace zerant {

struct TWorldState;

void DumpWorld(const TWorldState& world, nlohmann::json& out);

}  // namespace zerant
