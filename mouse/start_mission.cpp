// The start button of the choice screen: the chosen ship and mission are read
// again and a fresh world is laid out.
#include <string>

#include "shell/game_window.h"

namespace zerant {

namespace {

// An entry of a 1-based file list; a selection outside the list names nothing.
const std::string& Entry(const std::array<std::string, kFileListCapacity + 1>& list, int index) {
  static const std::string none;
  return index >= 1 && index <= kFileListCapacity ? list[index] : none;
}

}  // namespace

void TGameWindow::StartMission() {
  // Nothing is won until this mission's end test says so.
  MissionWon = false;
  FlownCampaignMission = 0;
  About.Hide();
  if (SoundOn) WaveList.Items.Find("Click.wav").Play(false);
  LoadShipInfo(Ship.ShipFile.empty() ? Entry(ShipFiles, ShipIndex) : Ship.ShipFile);
  // Also loads the ship the mission names, over the one chosen in the menu.
  if (!CampaignMode) {
    LoadMission(DataFolder, Entry(MissionFiles, MissionIndex));
  } else {
    LoadMission(CampaignFolder, Entry(CampaignFiles, CampaignIndex));
  }
  MapGen();
  Ship.Angle = 0;
  Ship.VX = 0;
  Ship.VY = 0;
  // The explosion ring itself is not cleared: a flash still playing when the
  // last mission ended finishes at its old place.
  MissileIndex = 1;
  ExplosionIndex = 1;
  SmokeIndex = 1;
  EnergyTick = 0;
  platform().ShowCursor(false);
  FlownCampaignMission = CampaignMode ? CampaignIndex : 0;
  MenuActive = false;
}

}  // namespace zerant
