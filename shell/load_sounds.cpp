#include "shell/load_sounds.h"

#include "base/files/file_names.h"
#include "base/files/file_search.h"
#include "shell/game_window.h"

namespace zerant {

void LoadSoundFiles(TWaveCollection& items, int& count, const std::string& folder,
                    const std::string& mask) {
  // The search lists files and folders alike; a folder matching the mask
  // fails to load, as any unreadable file does, and ends the load with the
  // added item left unnamed and uncounted.
  for (const std::string& name : SearchFolder(folder, mask)) {
    items.Add();
    TWaveCollectionItem& item = items[count];
    item.Wave().LoadFromFile(folder + name);
    item.SetName(ShownName(name));  // data files name it in Windows-1250
    ++count;
  }
  items.Restore();
}

void TGameWindow::LoadSounds(const std::string& folder, const std::string& mask) {
  LoadSoundFiles(WaveList.Items, SoundCount, folder, mask);
}

void ConnectSoundLog(TGameWindow& game) {
  game.WaveList.Items.OnPlayStarted = [&game](const std::string& name) {
    game.SoundLog.emplace_back(game.Tick, name);
  };
}

}  // namespace zerant
