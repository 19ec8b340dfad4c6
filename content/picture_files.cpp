// Every picture file of a folder becomes a picture item named by its file
// name, keyed on magenta.
#include "content/picture_files.h"

#include <cstdio>
#include <exception>
#include <string>

#include "base/files/file_names.h"
#include "base/files/file_search.h"
#include "media/decode/picture.h"
#include "media/images/image_list.h"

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
                  const std::string& mask, std::string* loading) {
  // The search lists files and folders alike; a folder matching the mask
  // fails to load, as any unreadable file does, and ends the load with the
  // added item left unnamed and uncounted.
  for (const std::string& name : SearchFolder(folder, mask)) {
    if (loading) *loading = folder + name;
    items.Add();
    TPictureCollectionItem& item = items[count];
    // The header is checked against the pictures' budget before any pixel is made.
    try {
      item.Picture().LoadFromFile(folder + name, &items.PictureBudget());
    } catch (...) {
      if (loading) throw;  // the caller tells the whole story
      ReportPictureFailure(folder + name);
    }
    item.SetName(ShownName(name));  // data files name it in Windows-1250
    item.SetTransparentColor(0xFF00FF);
    ++count;
  }
  // Surfaces are built here, item by item: a JPEG is decoded, and found
  // damaged, now, and the picture that fails is named.
  for (int i = 0; i < items.Count(); ++i) {
    const std::string path = items[i].Picture().FileName();
    if (loading) *loading = path;
    try {
      items[i].Restore();
    } catch (...) {
      if (loading) throw;  // the caller tells the whole story
      ReportPictureFailure(path);
    }
  }
  if (loading) loading->clear();
}

}  // namespace zerant
