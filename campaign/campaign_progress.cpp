#include "campaign/campaign_progress.h"

#include <algorithm>

#include "campaign/campaign.h"

namespace zerant {

void ApplyCampaignProgress(TCampaign& game) {
  // Only a campaign mission that ended won opens the next one; a single
  // mission, a mission left early or one that never started does not, and
  // winning an earlier mission again never takes the progress back.
  const bool campaignWin = game.MissionWon && game.FlownCampaignMission > 0;
  game.MissionWon = false;
  if (campaignWin && game.CampaignReached < game.CampaignFileCount) {
    game.CampaignReached = std::max(game.CampaignReached, game.FlownCampaignMission + 1);
  }
}

int LastSelectableCampaignMission(const TCampaign& game) {
  return std::min(game.CampaignReached, kFileListCapacity);
}

}  // namespace zerant
