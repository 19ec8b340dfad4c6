// The three file lists of the data tree.
#include "base/files/file_search.h"
#include "media/errors.h"
#include "shell/game_window.h"

namespace zerant {

void TGameWindow::FindFiles(const std::string& folder, const std::string& mask, int kind) {
  int n = 0;
  for (const std::string& name : SearchFolder(folder, mask)) {
    if (n >= kFileListCapacity) break;
    switch (kind) {
      case 1:
        ShipFiles[++n] = name;
        break;
      case 2:
        MissionFiles[++n] = name;
        break;
      case 3: {
        const char first = name[0];
        if (first == '0') continue;  // there is no campaign slot 0: such a file is left out
        if (first < '1' || first > '9') {
          throw EConvertError(
              Format("'%s' is not a valid integer value", std::string(1, first).c_str()));
        }
        ++n;
        CampaignFiles[first - '0'] = name;
        break;
      }
      default:
        return;
    }
  }
  switch (kind) {
    case 1:
      ShipFileCount = n;
      break;
    case 2:
      MissionFileCount = n;
      break;
    case 3:
      CampaignFileCount = n;
      break;
  }
}

}  // namespace zerant
