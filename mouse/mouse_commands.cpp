// Menu clicks: the first visible button under the cursor runs its command.
#include "mouse/mouse_commands.h"

#include <array>
#include <initializer_list>

#include "campaign/campaign_progress.h"
#include "mouse/box_layouts.h"
#include "screens/menu_parts.h"
#include "screens/screens.h"

namespace zerant {

namespace {

// The fixed order in which the buttons are tested.
constexpr std::array<int, kMenuButtonCount> kTestOrder = {11, 0, 12, 1, 5, 2, 10, 3, 7, 6, 9, 8, 4};
constexpr std::array<int, 5> kMainMenuGroup = {0, 1, 2, 3, 11};

class TMenuCommands {
 public:
  explicit TMenuCommands(TScreens& game) : g_(game) {}

  bool Hit(int button) const {
    const TMenuButton& b = g_.MenuButtons[button];
    if (!b.Visible || !PointInBounds(b.Bounds, g_.MouseX, g_.MouseY)) return false;
    // The ship arrows also need a ship to step to, and single missions.
    if (button == 7) return g_.ShipIndex + 1 <= g_.ShipFileCount && !g_.CampaignMode;
    if (button == 6) return g_.ShipIndex > 1 && !g_.CampaignMode;
    return true;
  }

  void ShowDescription() { ShowBox(kDescriptionLayout, g_.DescriptionFile); }

  void Run(int button) {
    switch (button) {
      case 11:
        Information();
        break;
      case 0:
        Campaign();
        break;
      case 12:
        BackFromInformation();
        break;
      case 1:
        SingleMission();
        break;
      case 5:
        BackFromChoice();
        break;
      case 2:
        About();
        break;
      case 10:
        BackFromAbout();
        break;
      case 3:
        Exit();
        break;
      case 7:
        StepShip(+1);
        break;
      case 6:
        StepShip(-1);
        break;
      case 9:
        NextMission();
        break;
      case 8:
        PreviousMission();
        break;
      case 4:
        StartMission(g_);
        break;
      default:
        break;
    }
  }

 private:
  void Click() { Play("Click.wav"); }
  void Play(const char* name) {
    if (g_.SoundOn) g_.WaveList.Items.Find(name).Play(false);
  }
  void SetVisible(std::initializer_list<int> buttons, bool visible) {
    for (int b : buttons) g_.MenuButtons[b].Visible = visible;
  }
  void MainMenuGroup(bool visible) {
    for (int b : kMainMenuGroup) g_.MenuButtons[b].Visible = visible;
  }
  void ShowBox(const TBoxLayout& layout, const std::string& file) {
    g_.About.SetBounds(layout.Left, layout.Top, layout.Width, layout.Height);
    g_.About.Show();
    g_.LoadBoxText(file);
  }

  void Information() {
    Click();
    MainMenuGroup(false);
    SetVisible({12}, true);
    ShowBox(kInformationLayout, "informations.txt");
  }

  void Campaign() {
    Click();
    MainMenuGroup(false);
    SetVisible({4, 5, 6, 7, 8, 9}, true);
    SetVisible({6, 7}, false);  // the campaign prescribes the ship
    g_.CampaignMode = true;
    g_.ShipIndex = 1;
    g_.CampaignIndex = 1;
    g_.LoadShipInfo(g_.ShipFiles[1]);
    g_.LoadMission(g_.CampaignFolder, g_.CampaignFiles[1]);
    ShowDescription();
  }

  void SingleMission() {
    Click();
    MainMenuGroup(false);
    SetVisible({4, 5, 6, 7, 8, 9}, true);
    g_.ShipIndex = 1;
    g_.MissionIndex = 1;
    g_.LoadShipInfo(g_.ShipFiles[1]);
    g_.LoadMission(g_.DataFolder, g_.MissionFiles[1]);
    ShowDescription();
  }

  void About() {
    Click();
    MainMenuGroup(false);
    SetVisible({10}, true);
    ShowBox(kAboutLayout, "About.txt");
  }

  void BackFromInformation() {
    Click();
    MainMenuGroup(true);
    SetVisible({12}, false);
    g_.About.Hide();
  }

  void BackFromChoice() {
    Click();
    MainMenuGroup(true);
    SetVisible({4, 5, 6, 7, 8, 9}, false);
    g_.CampaignMode = false;
    g_.Ship.ShipFile.clear();  // the ship a mission prescribed is forgotten
    g_.About.Hide();
  }

  void BackFromAbout() {
    Click();
    MainMenuGroup(true);
    SetVisible({10}, false);
    g_.About.Hide();
  }

  void Exit() {
    Play("exit.wav");
    g_.Close();
  }

  void StepShip(int step) {
    Click();
    g_.PreviewAngle = 0;
    g_.ShipIndex += step;
    g_.LoadShipInfo(g_.ShipFiles[g_.ShipIndex]);
  }

  // The click sounds also when there is nothing to step to.
  void NextMission() {
    Click();
    if (!g_.CampaignMode && g_.MissionIndex + 1 <= g_.MissionFileCount) {
      ++g_.MissionIndex;
      g_.LoadMission(g_.DataFolder, g_.MissionFiles[g_.MissionIndex]);
    }
    if (g_.CampaignMode && g_.CampaignIndex + 1 <= LastSelectableCampaignMission(g_)) {
      ++g_.CampaignIndex;
      g_.LoadMission(g_.CampaignFolder, g_.CampaignFiles[g_.CampaignIndex]);
    }
  }

  void PreviousMission() {
    Click();
    if (!g_.CampaignMode && g_.MissionIndex > 1) {
      --g_.MissionIndex;
      g_.LoadMission(g_.DataFolder, g_.MissionFiles[g_.MissionIndex]);
    }
    if (g_.CampaignMode && g_.CampaignIndex > 1) {
      --g_.CampaignIndex;
      g_.LoadMission(g_.CampaignFolder, g_.CampaignFiles[g_.CampaignIndex]);
    }
  }

  TScreens& g_;
};

}  // namespace

void ShowMissionDescription(TScreens& game) {
  TMenuCommands(game).ShowDescription();
}

void MenuClick(TScreens& game) {
  // Every mouse button acts alike, at the position the last menu frame sampled.
  if (!game.MenuActive) return;
  TMenuCommands commands(game);
  for (int button : kTestOrder) {
    if (commands.Hit(button)) {
      commands.Run(button);
      return;
    }
  }
}

}  // namespace zerant
