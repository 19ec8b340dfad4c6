// One tick of the game: clear, one step of the current screen, present.
#include "shell/game_window.h"

namespace zerant {

void TGameWindow::TimerTimer(int /*lagCount: every rate is per tick, so a late tick is one step*/) {
  ++Tick;
  if (!Draw.SurfacesReady()) {
    Error(1, true);
    return;  // nothing after a fatal display error shows anyway
  }
  if (Watch.Active()) {
    // A paused watch, or its last frame held, keeps the picture shown.
    Draw.Surface().Fill(0);
    if (WatchTick()) Draw.Flip();
    if (!Watch.Active()) StopWatching();
    return;
  }
  Draw.Surface().Fill(0);
  if (IntroRunning) IntroStep();
  if (MenuActive || IntroRunning) {
    // On the tick the intro ends by itself the menu is drawn over its last picture.
    if (!IntroRunning) MenuFrame();
  } else {
    MissionTick();
  }
  Draw.Flip();
}

}  // namespace zerant
