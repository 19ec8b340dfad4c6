// The start button of the choice screen: the chosen ship and mission are read
// again and a fresh world is laid out.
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
  game.LoadShipInfo(game.Ship.ShipFile.empty() ? Entry(game.ShipFiles, game.ShipIndex)
                                               : game.Ship.ShipFile);
  // Also loads the ship the mission names, over the one chosen in the menu.
  if (!game.CampaignMode) {
    game.LoadMission(game.DataFolder, Entry(game.MissionFiles, game.MissionIndex));
  } else {
    game.LoadMission(game.CampaignFolder, Entry(game.CampaignFiles, game.CampaignIndex));
  }
  game.MapGen();
  game.Ship.Angle = 0;
  game.Ship.VX = 0;
  game.Ship.VY = 0;
  // The explosion ring itself is not cleared: a flash still playing when the
  // last mission ended finishes at its old place.
  game.MissileIndex = 1;
  game.ExplosionIndex = 1;
  game.SmokeIndex = 1;
  game.EnergyTick = 0;
  game.platform().ShowCursor(false);
  game.FlownCampaignMission = game.CampaignMode ? game.CampaignIndex : 0;
  game.MenuActive = false;
}

}  // namespace zerant
