// Typed characters: the intro skip, leaving a mission, the debug overlay and
// the cheat keys. Steering and firing are sampled in the flight tick instead.
#include "campaign/campaign_progress.h"
#include "media/input/dxinput.h"
#include "screens/screens.h"
#include "world/cheats.h"

namespace zerant {

void TScreens::KeyboardCommand(int key) {
  if (IntroRunning) {
    IntroRunning = false;
    platform().ShowCursor(true);  // matches the hide of start-up
  }
  // The menus are worked with the mouse only.
  if (MenuActive) return;

  // What acts in flight goes into its recording, before the next tick.
  if (key == VK_BACK || (CheatMode && IsCheatKey(key))) Recorder.Typed(key);
  // Backspace and Esc type the characters 8 and 27, their keys' own codes.
  if (key == VK_BACK) DebugInfo = !DebugInfo;
  if (key == VK_ESCAPE) {
    FinishRecording();
    const int reachedBefore = CampaignReached;
    ApplyCampaignProgress(*this);
    // The choice screen's buttons are still visible: back to the same choice.
    MenuActive = true;
    MissionOver = false;
    platform().ShowCursor(true);  // matches the hide at mission start
    About.Show();
    // A won mission is kept at once, not only when the game closes: a crash
    // or a kill later loses nothing.
    if (CampaignReached > reachedBefore) SaveRaisedProgress();
  }
  if (CheatMode) ApplyCheatKey(*this, key);
  // At the end of a mission R watches the flight again at once.
  if ((key == 'R' || key == 'r') && MissionOver) WatchCurrentFlight();
}

}  // namespace zerant
