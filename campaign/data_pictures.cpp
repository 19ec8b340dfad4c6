/*
 * Looks pictures up in the game's image list by name; a miss is reported through ShowException
 * only when the name is newly added to MissingPicturesReported, a set that BeginMissionPictures
 * clears whenever a different mission path begins.
 */
#include "campaign/data_pictures.h"

#include "campaign/campaign.h"
#include "media/errors.h"
#include "media/images/picture_ref.h"

namespace zerant {

TPictureCollectionItem* FindDataPicture(TCampaign& game, const std::string& name) {
  if (TPictureCollectionItem* item = game.ImageList.Items.TryFind(name)) return item;
  if (game.MissingPicturesReported.insert(name).second) {
    game.ShowException(EPictureCollectionError(Format("Image '%s' not found", name.c_str())));
  }
  return nullptr;
}

TPictureCollectionItem* FindDataPicture(TCampaign& game, TPictureRef& ref,
                                        const std::string& name) {
  // The ref's own lookup runs first; on a miss the plain lookup and its one-time report follow.
  if (TPictureCollectionItem* item = ref.TryFind(game.ImageList.Items, name)) return item;
  return FindDataPicture(game, name);
}

void BeginMissionPictures(TCampaign& game, const std::string& missionPath) {
  if (missionPath == game.MissingPicturesMission) return;
  game.MissingPicturesMission = missionPath;
  game.MissingPicturesReported.clear();
}

}  // namespace zerant
