// Sounds of the flight: played only while the sound option is on; a sound
// that is not loaded fails in the wave list's lookup.
#pragma once

#include <string>

#include "shell/game_window.h"

namespace zerant {

inline void PlayWorldSound(TGameWindow& game, const std::string& name) {
  if (game.SoundOn) game.WaveList.Items.Find(name).Play(false);
}

}  // namespace zerant
