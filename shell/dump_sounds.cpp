/*
 * Writes the sound list and the log of started sounds into the state dump. DumpSounds passes the
 * window's wave list and sound log to DumpWaveList, which fills both keys.
 */
#include "shell/dump_sounds.h"

#include "shell/game_window.h"

namespace zerant {

void DumpSounds(const TGameWindow& game, nlohmann::json& out) {
  DumpWaveList(game.WaveList.Items, game.SoundLog, out);
}

void DumpWaveList(const TWaveCollection& items,
                  const std::vector<std::pair<int, std::string>>& soundLog, nlohmann::json& out) {
  nlohmann::json waves = nlohmann::json::array();
  for (int i = 0; i < items.Count(); ++i) {
    const TWaveCollectionItem& item = items[i];
    const TWave& wave = item.Wave();
    waves.push_back({{"Name", item.Name()},
                     {"Channels", wave.Channels()},
                     {"Rate", wave.SamplesPerSec()},
                     {"Bits", wave.BitsPerSample()},
                     {"DataBytes", wave.DataSize()},
                     {"Copies", item.CopyCount()}});
  }
  out["Waves"] = std::move(waves);

  nlohmann::json log = nlohmann::json::array();
  // Each log entry becomes a two-element array [tick, name] rather than an object, kept in the
  // log's order.
  for (const auto& [tick, name] : soundLog) log.push_back({tick, name});
  out["SoundLog"] = std::move(log);
}

}  // namespace zerant
