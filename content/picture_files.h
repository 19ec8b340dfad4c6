// Loading every picture file of a folder into the picture list.
#pragma once

#include <string>

namespace zerant {

class TPictureCollection;

// Loads every entry of folder matching mask (letter case ignored, in name
// order) into items: one item per file, named by the file name as found on
// disk, keyed on magenta; count is the number of items loaded so far and the
// item being filled is the one at that position. Then rebuilds all items.
// loading, when given, holds the path of each file while it is read (a
// failure's story names it).
void LoadPictures(TPictureCollection& items, int& count, const std::string& folder,
                  const std::string& mask, std::string* loading = nullptr);

}  // namespace zerant
