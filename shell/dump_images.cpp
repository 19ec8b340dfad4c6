#include "shell/dump_images.h"

#include "shell/game_window.h"

namespace zerant {

void DumpImages(const TGameWindow& window, nlohmann::json& out) {
  nlohmann::json images = nlohmann::json::array();
  const TPictureCollection& items = window.ImageList.Items;
  for (int i = 0; i < items.Count(); ++i) {
    const TPictureCollectionItem& item = items[i];
    images.push_back({{"Name", item.Name()},
                      {"Width", item.Width()},
                      {"Height", item.Height()},
                      {"Patterns", item.PatternCount()}});
  }
  out["Images"] = images;
}

}  // namespace zerant
