// The sound list and the sound log in the state dump.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace zerant {

class TGameWindow;

// out["Waves"]: one {"Name", "Channels", "Rate", "Bits", "DataBytes", "Copies"}
// per item in list order; out["SoundLog"]: [tick, name] per started sound.
void DumpSounds(const TGameWindow& game, nlohmann::json& out);

}  // namespace zerant
