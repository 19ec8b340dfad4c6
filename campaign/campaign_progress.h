// The campaign progress rule, applied when the player leaves a mission.
#pragma once

namespace zerant {

class TGameWindow;

// A won mission unlocks the one after the campaign selection, while the
// campaign is not yet fully open.
void ApplyCampaignProgress(TGameWindow& game);

// The highest campaign mission the next-mission command may reach: the
// progress, but never past the end of the campaign list (a save file may hold
// any number).
int LastSelectableCampaignMission(const TGameWindow& game);

}  // namespace zerant
