// The sound list and the sound log in the state dump.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace zerant {

class TGameWindow;
class TWaveCollection;

// out["Waves"]: one {"Name", "Channels", "Rate", "Bits", "DataBytes", "Copies"}
// per item in list order; out["SoundLog"]: [tick, name] per started sound.
// Names are written as found on disk, like the picture list's.
void DumpSounds(const TGameWindow& game, nlohmann::json& out);
void DumpWaveList(const TWaveCollection& items,
                  const std::vector<std::pair<int, std::string>>& soundLog, nlohmann::json& out);

}  // namespace zerant
