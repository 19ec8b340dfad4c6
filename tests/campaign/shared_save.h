// What the tests of a save shared by copies of the game, or cut off by a
// kill, have in common: a game that wins every mission at once, and the
// progress a save file holds.
#pragma once

#include <string>

#include "content/profile_file.h"
#include "support/menu_game.h"

namespace zerant::menutest {

inline const char* const kSharedSave = "DATA/Campaign/Save.ini";

// Every mission is won on its first tick.
inline GameOptions EasyWins(const std::string& save) {
  GameOptions o;
  o.SaveFile = save;
  o.MissionExtras = "[CIL]\r\nskore=0\r\n";
  return o;
}

inline std::string Save(int mission) {
  return "[ULOZENI]\r\nmise=" + std::to_string(mission) + "\r\n";
}

inline int SavedProgress(const MenuGame& m) {
  return TIniFile(m.folder().Path() + kSharedSave).ReadInteger("ULOZENI", "mise", -1);
}

}  // namespace zerant::menutest
