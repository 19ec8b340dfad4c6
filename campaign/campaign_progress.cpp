#include "campaign/campaign_progress.h"

#include <algorithm>

#include "shell/game_window.h"

namespace zerant {

void ApplyCampaignProgress(TGameWindow& game) {
  // Kept: the rule does not ask which list was flown, and it may lower the
  // progress when an earlier mission is won again.
  if (game.CampaignReached < game.CampaignFileCount && game.Score >= game.TargetScore) {
    game.CampaignReached = game.CampaignIndex + 1;
  }
}

int LastSelectableCampaignMission(const TGameWindow& game) {
  return std::min(game.CampaignReached, kFileListCapacity);
}

}  // namespace zerant
