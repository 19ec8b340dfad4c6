// The script line "start [MISSIONFILE]": the start button of the choice
// screen, with the current selections or with a single mission chosen by
// its file name.
#include "base/files/file_search.h"
#include "mouse/mouse_commands.h"
#include "shell/replay/replay_script.h"

namespace zerant {

namespace {

int FindMission(const TGameWindow& g, const std::string& name) {
  for (int i = 1; i <= g.MissionFileCount && i <= kFileListCapacity; ++i) {
    if (SameTextAscii(g.MissionFiles[i], name)) return i;
  }
  return 0;
}

// The choice screen of single missions showing the mission, as the menu
// button and the mission arrows leave it: buttons, selection, the mission
// read and its description box placed, shown and filled.
void ShowSingleMissionChoice(TGameWindow& g, int mission) {
  g.CampaignMode = false;
  g.MissionIndex = mission;
  if (g.ShipIndex == 0) g.ShipIndex = 1;
  for (TMenuButtonId b : kMainMenuButtons) g.MenuButtons[b].Visible = false;
  for (TMenuButtonId b : kChoiceButtons) g.MenuButtons[b].Visible = true;
  g.LoadMission(g.DataFolder, g.MissionFiles[mission]);
  ShowMissionDescription(g);
}

}  // namespace

void CommandStart(ReplayContext& c, const std::string& arguments) {
  TGameWindow& g = c.window;
  if (arguments.find_first_of(" \t") != std::string::npos) {
    throw ScriptError("usage: start [MISSIONFILE]");
  }
  const int mission = arguments.empty() ? 0 : FindMission(g, arguments);
  if (!arguments.empty() && mission == 0) throw ScriptError("no such mission: " + arguments);
  // A failure shows in the error box and ends the start there, as it would
  // after a click.
  g.RunHandler([&g, mission] {
    if (mission != 0) ShowSingleMissionChoice(g, mission);
    StartMission(g);
  });
}

}  // namespace zerant
