// Pictures named by mission and ship files: the backdrop, the mission's
// preview and the ship's two pictures. A name that is not loaded is reported
// once per mission in the error box ("Image '%s' not found"); after that the
// game goes on without drawing it instead of stopping on every frame.
#pragma once

#include <string>

namespace zerant {

class TCampaign;
class TPictureCollectionItem;
class TPictureRef;

// The loaded picture of that name, or nullptr when there is none (reported
// the first time in the current mission).
TPictureCollectionItem* FindDataPicture(TCampaign& game, const std::string& name);
// The same, kept in `ref` once found, for a picture drawn every tick.
TPictureCollectionItem* FindDataPicture(TCampaign& game, TPictureRef& ref, const std::string& name);

// A mission file is being loaded: its missing pictures are reported afresh,
// unless it is the mission they were last reported for (the start of the
// mission shown on the choice screen, or the same mission chosen again).
void BeginMissionPictures(TCampaign& game, const std::string& missionPath);

}  // namespace zerant
