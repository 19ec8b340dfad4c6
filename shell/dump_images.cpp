/*
 * Writes the picture list into the JSON state dump. DumpImages hands the window's image list to
 * DumpPictureList, which replaces out["Images"] with one object per item in index order.
 */
#include "shell/dump_images.h"

#include "shell/game_window.h"

namespace zerant {

void DumpPictureList(const TPictureCollection& items, nlohmann::json& out) {
  nlohmann::json images = nlohmann::json::array();
  for (int i = 0; i < items.Count(); ++i) {
    const TPictureCollectionItem& item = items[i];
    images.push_back({{"Name", item.Name()},
                      {"Width", item.Width()},
                      {"Height", item.Height()},
                      {"Patterns", item.PatternCount()}});
  }
  out["Images"] = images;
}

void DumpImages(const TGameWindow& window, nlohmann::json& out) {
  DumpPictureList(window.ImageList.Items, out);
}

}  // namespace zerant
