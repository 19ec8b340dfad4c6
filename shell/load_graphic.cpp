// Every picture file of a folder becomes a picture item named by its file
// name, keyed on magenta.
#include "shell/load_graphic.h"

#include "base/files/file_names.h"
#include "base/files/file_search.h"
#include "media/decode/picture.h"
#include "shell/game_window.h"

namespace zerant {

void LoadPictures(TPictureCollection& items, int& count, const std::string& folder,
                  const std::string& mask) {
  // The search lists files and folders alike; a folder matching the mask
  // fails to load, as any unreadable file does, and ends the load with the
  // added item left unnamed and uncounted.
  for (const std::string& name : SearchFolder(folder, mask)) {
    items.Add();
    TPictureCollectionItem& item = items[count];
    // The header is checked against the pictures' budget before any pixel is made.
    item.Picture().LoadFromFile(folder + name, &items.PictureBudget());
    item.SetName(ShownName(name));  // data files name it in Windows-1250
    item.SetTransparentColor(0xFF00FF);
    ++count;
  }
  items.Restore();
}

void TGameWindow::LoadGraphic(const std::string& folder, const std::string& mask) {
  LoadPictures(ImageList.Items, ImageCount, folder, mask);
}

}  // namespace zerant
