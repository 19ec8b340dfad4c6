// Every picture file of a folder becomes a picture item named by its file
// name, keyed on magenta.
#include "shell/load_graphic.h"

#include <string>
#include <vector>

#include "base/files/file_names.h"
#include "base/files/file_search.h"
#include "media/decode/picture.h"
#include "shell/game_window.h"

namespace zerant {

void LoadPictures(TPictureCollection& items, int& count, const std::string& folder,
                  const std::string& mask, std::string* loading) {
  // The search lists files and folders alike; a folder matching the mask
  // fails to load, as any unreadable file does, and ends the load with the
  // added item left unnamed and uncounted.
  const int first = count;
  std::vector<std::string> paths;
  for (const std::string& name : SearchFolder(folder, mask)) {
    if (loading) *loading = folder + name;
    paths.push_back(folder + name);
    items.Add();
    TPictureCollectionItem& item = items[count];
    // The header is checked against the pictures' budget before any pixel is made.
    item.Picture().LoadFromFile(folder + name, &items.PictureBudget());
    item.SetName(ShownName(name));  // data files name it in Windows-1250
    item.SetTransparentColor(0xFF00FF);
    ++count;
  }
  if (!loading) {
    items.Restore();
    return;
  }
  // Item by item, as the collection restores them, so that a picture that
  // fails to decode is named.
  for (int i = 0; i < items.Count(); ++i) {
    const int loaded = i - first;
    if (loaded >= 0 && loaded < static_cast<int>(paths.size())) {
      *loading = paths[static_cast<size_t>(loaded)];
    } else {
      loading->clear();
    }
    items[i].Restore();
  }
  loading->clear();
}

void TGameWindow::LoadGraphic(const std::string& folder, const std::string& mask) {
  Startup = {};
  LoadPictures(ImageList.Items, ImageCount, folder, mask, &Startup.File);
}

}  // namespace zerant
