// The game's pictures at start-up: every picture file of a folder, the
// story of a failure naming the file.
#include "content/picture_files.h"
#include "shell/game_window.h"

namespace zerant {

void TGameWindow::LoadGraphic(const std::string& folder, const std::string& mask) {
  Startup = {};
  LoadPictures(ImageList.Items, ImageCount, folder, mask, &Startup.File);
}

}  // namespace zerant
