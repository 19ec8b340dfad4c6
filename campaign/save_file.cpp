// The save file "Save.ini": the campaign progress is the only thing the game
// writes back to disk.
#include "shell/game_window.h"
#include "shell/profile_file.h"

namespace zerant {

namespace {
constexpr const char* kSaveFileName = "Save.ini";
constexpr const char* kSaveSection = "ULOZENI";
constexpr const char* kSaveKey = "mise";
}  // namespace

void TGameWindow::LoadSMission() {
  // A missing file or key lets a new player choose the first mission only.
  const TIniFile save(CampaignFolder + kSaveFileName);
  CampaignReached = save.ReadInteger(kSaveSection, kSaveKey, 1);
}

void TGameWindow::SaveSMission() {
  // The profile writer raises "Unable to write to %s"; it ends the close
  // before the window agrees to go.
  TIniFile save(CampaignFolder + kSaveFileName);
  save.WriteInteger(kSaveSection, kSaveKey, CampaignReached);
  platform().FileWritten(CampaignFolder + kSaveFileName);
}

}  // namespace zerant
