// The start button of the choice screen: the chosen ship and mission are read
// again and the world begins the mission from them.
#include <string>

#include "mouse/mouse_commands.h"
#include "screens/screens.h"

namespace zerant {

namespace {

// An entry of a 1-based file list; a selection outside the list names nothing.
const std::string& Entry(const std::array<std::string, kFileListCapacity + 1>& list, int index) {
  static const std::string none;
  return index >= 1 && index <= kFileListCapacity ? list[index] : none;
}

}  // namespace

void StartMission(TScreens& game) {
  // A flight still recorded (a new start without leaving the last) ends here.
  game.FinishRecording();
  // Nothing is won until this mission's end test says so.
  game.MissionWon = false;
  game.FlownCampaignMission = 0;
  game.About.Hide();
  if (game.SoundOn) game.WaveList.Items.Find("Click.wav").Play(false);
  const std::string& folder = game.CampaignMode ? game.CampaignFolder : game.DataFolder;
  const std::string& mission = game.CampaignMode ? Entry(game.CampaignFiles, game.CampaignIndex)
                                                 : Entry(game.MissionFiles, game.MissionIndex);
  std::string shipFlown;
  const TMissionSetup setup =
      game.ReadMissionSetup(Entry(game.ShipFiles, game.ShipIndex), folder, mission, &shipFlown);
  game.BeginMission(setup);
  game.Recorder.Begin(game.BeginRecording(setup, folder, mission, shipFlown, game.CheatMode));
  game.WinTimed = false;
  game.platform().ShowCursor(false);
  game.FlownCampaignMission = game.CampaignMode ? game.CampaignIndex : 0;
  game.MenuActive = false;
}

}  // namespace zerant
