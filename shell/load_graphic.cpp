// Every picture file of a folder becomes a picture item named by its file
// name, keyed on magenta.
#include "media/decode/picture.h"
#include "shell/file_search.h"
#include "shell/game_window.h"

namespace zerant {

void TGameWindow::LoadGraphic(const std::string& folder, const std::string& mask) {
  // The search lists files and folders alike; a folder matching the mask
  // fails to load, as any unreadable file does, and ends the load.
  for (const std::string& name : SearchFolder(folder, mask)) {
    ImageList.Items.Add();
    TPictureCollectionItem& item = ImageList.Items[ImageCount];
    item.Picture().LoadFromFile(folder + name);
    item.SetName(name);
    item.SetTransparentColor(0xFF00FF);
    ++ImageCount;
  }
  ImageList.Items.Restore();
}

}  // namespace zerant
