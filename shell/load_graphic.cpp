// Every picture file of a folder becomes a picture item named by its file
// name, keyed on magenta.
#include "shell/load_graphic.h"

#include <cstdio>
#include <exception>

#include "base/files/file_names.h"
#include "base/files/file_search.h"
#include "media/decode/picture.h"
#include "shell/game_window.h"

namespace zerant {

namespace {

// The box shows the failure as the game always has; the file it concerns
// goes to standard error, for the player or modder to find.
[[noreturn]] void ReportPictureFailure(const std::string& path) {
  try {
    throw;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "zerant: the picture %s cannot be loaded: %s\n", path.c_str(),
                 error.what());
    throw;
  }
}

}  // namespace

void LoadPictures(TPictureCollection& items, int& count, const std::string& folder,
                  const std::string& mask) {
  // The search lists files and folders alike; a folder matching the mask
  // fails to load, as any unreadable file does, and ends the load with the
  // added item left unnamed and uncounted.
  for (const std::string& name : SearchFolder(folder, mask)) {
    items.Add();
    TPictureCollectionItem& item = items[count];
    // The header is checked against the pictures' budget before any pixel is made.
    try {
      item.Picture().LoadFromFile(folder + name, &items.PictureBudget());
    } catch (...) {
      ReportPictureFailure(folder + name);
    }
    item.SetName(ShownName(name));  // data files name it in Windows-1250
    item.SetTransparentColor(0xFF00FF);
    ++count;
  }
  // Surfaces are built here: a JPEG is decoded, and found damaged, now.
  for (int i = 0; i < items.Count(); ++i) {
    try {
      items[i].Restore();
    } catch (...) {
      ReportPictureFailure(items[i].Picture().FileName());
    }
  }
}

void TGameWindow::LoadGraphic(const std::string& folder, const std::string& mask) {
  LoadPictures(ImageList.Items, ImageCount, folder, mask);
}

}  // namespace zerant
