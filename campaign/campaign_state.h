// Selections on the choice screen, the loaded mission's extras and the
// campaign progress.
#pragma once

#include <string>

namespace zerant {

struct TCampaignState {
  int ShipIndex = 0;
  int MissionIndex = 0;
  int CampaignIndex = 0;
  int CampaignReached = 0;
  // The save file was there but its progress could not be read: it is kept
  // beside the new one when the game saves.
  bool SaveFileUnreadable = false;
  // The mission flown last: its campaign number (0 for a single mission),
  // and whether it ended won.
  int FlownCampaignMission = 0;
  bool MissionWon = false;
  // From the mission file: the preview picture and the description text file.
  std::string PreviewPicture;
  std::string DescriptionFile;
};

}  // namespace zerant
