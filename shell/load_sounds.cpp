/*
 * Loads a folder's sound files into the wave list after clearing Startup. It also hooks the list
 * so that each started sound is logged with the current tick.
 */
#include "shell/load_sounds.h"

#include "content/sound_files.h"
#include "shell/game_window.h"

namespace zerant {

void TGameWindow::LoadSounds(const std::string& folder, const std::string& mask) {
  Startup = {};
  LoadSoundFiles(WaveList.Items, SoundCount, folder, mask, &Startup.File);
}

void ConnectSoundLog(TGameWindow& game) {
  game.WaveList.Items.OnPlayStarted = [&game](const std::string& name) {
    game.SoundLog.emplace_back(game.Tick, name);
  };
}

}  // namespace zerant
