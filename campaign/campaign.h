// The missions and the campaign: mission and ship files fill the world, the
// save file keeps how far the campaign is open, and the pictures a mission
// names are looked up with a report of each one missing.
#pragma once

#include <string>

#include "campaign/campaign_state.h"
#include "content/game_parts.h"
#include "world/world.h"

namespace zerant {

class TCampaign : public TGameParts, public TCampaignState, public TWorld {
 public:
  using TGameParts::TGameParts;

  void LoadMission(const std::string& folder, const std::string& fileName);
  void LoadShipInfo(const std::string& fileName);
  void LoadSMission();
  void SaveSMission();
  // Saves at once when the progress has risen; a failure is shown, and the
  // close tries again.
  void SaveRaisedProgress();
  // The start-up warning about a save file that cannot be read, if any.
  void ShowSaveNotice();
};

}  // namespace zerant
