// Selections on the choice screen, the loaded mission's extras and the
// campaign progress.
#pragma once

#include <set>
#include <string>

namespace zerant {

struct TCampaignState {
  int ShipIndex = 0;
  int MissionIndex = 0;
  int CampaignIndex = 0;
  int CampaignReached = 0;
  // What start-up tells the player about a save file whose progress cannot
  // be read (empty: nothing); shown once the window is open.
  std::string SaveNotice;
  // The mission flown last: its campaign number (0 for a single mission),
  // and whether it ended won.
  int FlownCampaignMission = 0;
  bool MissionWon = false;
  // From the mission file: the preview picture and the description text file.
  std::string PreviewPicture;
  std::string DescriptionFile;
  // Pictures named by the mission (or its ship) that are not loaded and have
  // been reported, and the mission file they were reported for.
  std::set<std::string> MissingPicturesReported;
  std::string MissingPicturesMission;
};

}  // namespace zerant
