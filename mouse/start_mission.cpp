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
  // Nothing is won until this mission's end test says so.
  game.MissionWon = false;
  game.FlownCampaignMission = 0;
  game.About.Hide();
  if (game.SoundOn) game.WaveList.Items.Find("Click.wav").Play(false);
  const std::string& ship = Entry(game.ShipFiles, game.ShipIndex);
  const TMissionSetup setup =
      game.CampaignMode ? game.ReadMissionSetup(ship, game.CampaignFolder,
                                                Entry(game.CampaignFiles, game.CampaignIndex))
                        : game.ReadMissionSetup(ship, game.DataFolder,
                                                Entry(game.MissionFiles, game.MissionIndex));
  game.BeginMission(setup);
  game.platform().ShowCursor(false);
  game.FlownCampaignMission = game.CampaignMode ? game.CampaignIndex : 0;
  game.MenuActive = false;
}

}  // namespace zerant
