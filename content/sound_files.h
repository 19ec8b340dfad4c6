// Start-up of the sound list: every "*.wav" of a folder becomes an item named
// by its file name.
#pragma once

#include <string>

namespace zerant {

class TWaveCollection;

// Loads every entry of folder matching mask (letter case ignored, in name
// order) into items: one item per file, named by the file name as found on
// disk; count is the number of items loaded so far and the item being filled
// is the one at that position. Then builds every item's sound buffer.
// loading, when given, holds the path of each file while it is read.
void LoadSoundFiles(TWaveCollection& items, int& count, const std::string& folder,
                    const std::string& mask, std::string* loading = nullptr);

}  // namespace zerant
