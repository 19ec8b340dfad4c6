// The campaign progress rule, applied when the player leaves a mission.
#pragma once

namespace zerant {

class TCampaign;

// A won campaign mission unlocks the one after it, while the campaign is not
// yet fully open; the progress never goes back.
void ApplyCampaignProgress(TCampaign& game);

// The highest campaign mission the next-mission command may reach: the
// progress, but never past the end of the campaign list (a save file may hold
// any number).
int LastSelectableCampaignMission(const TCampaign& game);

}  // namespace zerant
