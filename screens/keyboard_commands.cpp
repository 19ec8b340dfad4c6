// Typed characters: the intro skip, leaving a mission, the debug overlay and
// the cheat keys. Steering and firing are sampled in the flight tick instead.
#include "campaign/campaign_progress.h"
#include "media/input/dxinput.h"
#include "screens/screens.h"

namespace zerant {

namespace {

int UpperCase(int key) {
  return key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key;
}

}  // namespace

void TScreens::KeyboardCommand(int key) {
  if (IntroRunning) {
    IntroRunning = false;
    platform().ShowCursor(true);  // matches the hide of start-up
  }
  // The menus are worked with the mouse only.
  if (MenuActive) return;

  // Backspace and Esc type the characters 8 and 27, their keys' own codes.
  if (key == VK_BACK) DebugInfo = !DebugInfo;
  if (key == VK_ESCAPE) {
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
  if (CheatMode) {
    switch (UpperCase(key)) {
      case 'D':
        Ship.Damage = 0;
        break;
      case 'E':
        Ship.Energy = 100;
        break;
      case 'S':
        Score = WrapAdd(Score, 100);
        break;
      default:
        break;
    }
  }
}

}  // namespace zerant
