#include "content/sound_files.h"

#include "base/files/file_names.h"
#include "base/files/file_search.h"
#include "media/sound/wave_list.h"

namespace zerant {

void LoadSoundFiles(TWaveCollection& items, int& count, const std::string& folder,
                    const std::string& mask, std::string* loading) {
  // The search lists files and folders alike; a folder matching the mask
  // fails to load, as any unreadable file does, and ends the load with the
  // added item left unnamed and uncounted.
  for (const std::string& name : SearchFolder(folder, mask)) {
    if (loading) *loading = folder + name;
    items.Add();
    TWaveCollectionItem& item = items[count];
    item.Wave().LoadFromFile(folder + name);
    item.SetName(ShownName(name));  // data files name it in Windows-1250
    ++count;
  }
  if (loading) loading->clear();
  items.Restore();
}

}  // namespace zerant
