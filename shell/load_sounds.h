// The sound log that records each effect the game starts.
#pragma once

namespace zerant {

class TGameWindow;

// Has the sound list append [Tick, name] to SoundLog whenever a Play starts a
// sound. Called once from FormCreate.
void ConnectSoundLog(TGameWindow& game);

}  // namespace zerant
