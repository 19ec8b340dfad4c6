// The language folder and the three file lists of the data tree.
#include "base/files/file_names.h"
#include "base/files/file_search.h"
#include "content/game_parts.h"
#include "media/errors.h"

namespace zerant {

std::string TGameParts::LanguageFolderOf(const std::string& country) const {
  // A language is a folder of the data set: a name that leads anywhere else
  // ("../../etc", "/tmp") would read texts from outside the game.
  if (!IsPlainEntryName(country)) {
    throw Exception(
        Format("The language \"%s\" (country in the options) is not the name of a language "
               "folder: give the name of a folder beside DATA, such as english or czech",
               country.c_str()));
  }
  return ChildFolder(ProgramFolder, country);
}

void TGameParts::FindFiles(const std::string& folder, const std::string& mask, int kind) {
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
          Startup = {folder + name, "", "", "",
                     "a campaign mission's file name must begin with its number, 1 to 9"};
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
