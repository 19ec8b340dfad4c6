#include "shell/dump_sounds.h"

#include <nlohmann/json.hpp>

#include "media/text/cp1250.h"
#include "shell/game_window.h"

namespace zerant {

void DumpSounds(const TGameWindow& game, nlohmann::json& out) {
  nlohmann::json waves = nlohmann::json::array();
  const TWaveCollection& items = game.WaveList.Items;
  for (int i = 0; i < items.Count(); ++i) {
    const TWaveCollectionItem& item = items[i];
    const TWave& wave = item.Wave();
    waves.push_back({{"Name", Cp1250ToUtf8(item.Name())},
                     {"Channels", wave.Channels()},
                     {"Rate", wave.SamplesPerSec()},
                     {"Bits", wave.BitsPerSample()},
                     {"DataBytes", wave.DataSize()},
                     {"Copies", item.CopyCount()}});
  }
  out["Waves"] = std::move(waves);

  nlohmann::json log = nlohmann::json::array();
  for (const auto& [tick, name] : game.SoundLog) log.push_back({tick, Cp1250ToUtf8(name)});
  out["SoundLog"] = std::move(log);
}

}  // namespace zerant
