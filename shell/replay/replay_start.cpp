// The script line "start [MISSIONFILE]": the start button of the choice
// screen, with the current selections or with a single mission chosen by
// its file name.
#include "shell/file_search.h"
#include "shell/replay/replay_script.h"

namespace zerant {

namespace {

constexpr int kMainMenuGroup[] = {0, 1, 2, 3, 11};

int FindMission(const TGameWindow& g, const std::string& name) {
  for (int i = 1; i <= g.MissionFileCount && i <= kFileListCapacity; ++i) {
    if (SameTextAscii(g.MissionFiles[i], name)) return i;
  }
  return 0;
}

// The choice screen of single missions, as its menu button leaves it.
void ShowSingleMissionChoice(TGameWindow& g, int mission) {
  g.CampaignMode = false;
  g.MissionIndex = mission;
  if (g.ShipIndex == 0) g.ShipIndex = 1;
  for (int b : kMainMenuGroup) g.MenuButtons[b].Visible = false;
  for (int b = 4; b <= 9; ++b) g.MenuButtons[b].Visible = true;
}

}  // namespace

void CommandStart(ReplayContext& c, const std::string& arguments) {
  TGameWindow& g = c.window;
  if (arguments.find_first_of(" \t") != std::string::npos) {
    throw ScriptError("usage: start [MISSIONFILE]");
  }
  if (!arguments.empty()) {
    const int mission = FindMission(g, arguments);
    if (mission == 0) throw ScriptError("no such mission: " + arguments);
    ShowSingleMissionChoice(g, mission);
  }
  // A failure shows in the error box, as it would after a click.
  g.RunHandler([&g] { g.StartMission(); });
}

}  // namespace zerant
