// The save file "Save.ini": the campaign progress is the only thing the game
// writes back to disk.
#include "shell/file_layout.h"
#include "shell/file_search.h"
#include "shell/game_window.h"
#include "shell/profile_file.h"

namespace zerant {

namespace {
constexpr const char* kSaveSection = "ULOZENI";
constexpr const char* kSaveKey = "mise";
}  // namespace

void TGameWindow::LoadSMission() {
  // A missing file or key lets a new player choose the first mission only.
  // Until the player's own file exists, an installed game starts from the
  // progress a data set copied from an old installation carries.
  const bool firstRun = !StartingSaveFile.empty() && !FileExists(ResolvePathCase(SaveFile));
  const TIniFile save(firstRun ? StartingSaveFile : SaveFile);
  CampaignReached = save.ReadInteger(kSaveSection, kSaveKey, 1);
}

void TGameWindow::SaveSMission() {
  // The profile writer raises "Unable to write to %s"; it ends the close
  // before the window agrees to go.
  CreateFolderFor(SaveFile);
  TIniFile save(SaveFile);
  save.WriteInteger(kSaveSection, kSaveKey, CampaignReached);
}

}  // namespace zerant
