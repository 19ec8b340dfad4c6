#include "campaign/campaign_progress.h"

#include <algorithm>

#include "shell/game_window.h"

namespace zerant {

void ApplyCampaignProgress(TGameWindow& game) {
  // Only a campaign mission that ended won opens the next one; a single
  // mission, a mission left early or one that never started does not, and
  // winning an earlier mission again never takes the progress back.
  const bool campaignWin = game.MissionWon && game.FlownCampaignMission > 0;
  game.MissionWon = false;
  if (campaignWin && game.CampaignReached < game.CampaignFileCount) {
    game.CampaignReached = std::max(game.CampaignReached, game.FlownCampaignMission + 1);
  }
}

int LastSelectableCampaignMission(const TGameWindow& game) {
  return std::min(game.CampaignReached, kFileListCapacity);
}

}  // namespace zerant
