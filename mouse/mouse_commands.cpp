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
constexpr std::array<TMenuButtonId, kMenuButtonCount> kTestOrder = {
    kButtonInformation,    kButtonCampaign,     kButtonBackFromInformation, kButtonSingleMission,
    kButtonBackFromChoice, kButtonAbout,        kButtonBackFromAbout,       kButtonExit,
    kButtonNextShip,       kButtonPreviousShip, kButtonNextMission,         kButtonPreviousMission,
    kButtonStart};

// Built fresh for each click or description, holding only a reference to the game, so every piece
// of menu state lives in TScreens and nothing carries over between calls.
class TMenuCommands {
 public:
  explicit TMenuCommands(TScreens& game) : g_(game) {}

  // A button hits only when it is visible and the sampled pointer is inside its bounds. The ship
  // arrows must also have a ship to step to in the 1-based list and are refused in campaign mode
  // even when visible: with ShipFileCount 3, Next is refused at ShipIndex 3 (4 > 3) and Previous
  // at ShipIndex 1.
  bool Hit(TMenuButtonId button) const {
    const TMenuButton& b = g_.MenuButtons[button];
    if (!b.Visible || !PointInBounds(b.Bounds, g_.MouseX, g_.MouseY)) return false;
    // The ship arrows also need a ship to step to, and single missions.
    if (button == kButtonNextShip) return g_.ShipIndex + 1 <= g_.ShipFileCount && !g_.CampaignMode;
    if (button == kButtonPreviousShip) return g_.ShipIndex > 1 && !g_.CampaignMode;
    return true;
  }

  // Shows whatever DescriptionFile names when called; Campaign and SingleMission call it only
  // after LoadMission.
  void ShowDescription() { ShowBox(kDescriptionLayout, g_.DescriptionFile); }

  // Ids with no case are ignored; Start is handed to StartMission in its own file.
  void Run(TMenuButtonId button) {
    switch (button) {
      case kButtonInformation:
        Information();
        break;
      case kButtonCampaign:
        Campaign();
        break;
      case kButtonBackFromInformation:
        BackFromInformation();
        break;
      case kButtonSingleMission:
        SingleMission();
        break;
      case kButtonBackFromChoice:
        BackFromChoice();
        break;
      case kButtonAbout:
        About();
        break;
      case kButtonBackFromAbout:
        BackFromAbout();
        break;
      case kButtonExit:
        Exit();
        break;
      case kButtonNextShip:
        StepShip(+1);
        break;
      case kButtonPreviousShip:
        StepShip(-1);
        break;
      case kButtonNextMission:
        NextMission();
        break;
      case kButtonPreviousMission:
        PreviousMission();
        break;
      case kButtonStart:
        StartMission(g_);
        break;
      default:
        break;
    }
  }

 private:
  void Click() { Play("Click.wav"); }
  // Does nothing while sound is off.
  void Play(const char* name) {
    if (g_.SoundOn) g_.WaveList.Items.Find(name).Play(false);
  }
  void SetVisible(std::initializer_list<TMenuButtonId> buttons, bool visible) {
    for (TMenuButtonId b : buttons) g_.MenuButtons[b].Visible = visible;
  }
  void MainMenuGroup(bool visible) {
    for (TMenuButtonId b : kMainMenuButtons) g_.MenuButtons[b].Visible = visible;
  }
  void ChoiceGroup(bool visible) {
    for (TMenuButtonId b : kChoiceButtons) g_.MenuButtons[b].Visible = visible;
  }
  // The box is placed and shown before its text is read, so if reading fails the box is already
  // visible.
  void ShowBox(const TBoxLayout& layout, const std::string& file) {
    g_.About.SetBounds(layout.Left, layout.Top, layout.Width, layout.Height);
    g_.About.Show();
    g_.LoadBoxText(file);
  }

  void Information() {
    Click();
    MainMenuGroup(false);
    SetVisible({kButtonBackFromInformation}, true);
    ShowBox(kInformationLayout, "informations.txt");
  }

  // Starts at the first ship and first campaign mission. CampaignMode is set here, and Hit relies
  // on it to refuse the ship arrows.
  void Campaign() {
    Click();
    MainMenuGroup(false);
    ChoiceGroup(true);
    SetVisible({kButtonPreviousShip, kButtonNextShip}, false);  // the campaign prescribes the ship
    g_.CampaignMode = true;
    g_.ShipIndex = 1;
    g_.CampaignIndex = 1;
    g_.LoadShipInfo(g_.ShipFiles[1]);
    g_.LoadMission(g_.CampaignFolder, g_.CampaignFiles[1]);
    ShowDescription();
  }

  // CampaignMode is not touched here: BackFromChoice has cleared it, so the mission comes from
  // DataFolder and the arrows work.
  void SingleMission() {
    Click();
    MainMenuGroup(false);
    ChoiceGroup(true);
    g_.ShipIndex = 1;
    g_.MissionIndex = 1;
    g_.LoadShipInfo(g_.ShipFiles[1]);
    g_.LoadMission(g_.DataFolder, g_.MissionFiles[1]);
    ShowDescription();
  }

  void About() {
    Click();
    MainMenuGroup(false);
    SetVisible({kButtonBackFromAbout}, true);
    ShowBox(kAboutLayout, "About.txt");
  }

  void BackFromInformation() {
    Click();
    MainMenuGroup(true);
    SetVisible({kButtonBackFromInformation}, false);
    g_.About.Hide();
  }

  // Clearing CampaignMode here is what lets a later SingleMission run in single-mission mode.
  void BackFromChoice() {
    Click();
    MainMenuGroup(true);
    ChoiceGroup(false);
    g_.CampaignMode = false;
    g_.Ship.ShipFile.clear();  // the ship a mission prescribed is forgotten
    g_.About.Hide();
  }

  void BackFromAbout() {
    Click();
    MainMenuGroup(true);
    SetVisible({kButtonBackFromAbout}, false);
    g_.About.Hide();
  }

  // Plays its own sound rather than the click.
  void Exit() {
    Play("exit.wav");
    g_.Close();
  }

  // Does no bounds check of its own: it depends on Hit having refused a step below 1 or past
  // ShipFileCount. The preview angle restarts at 0 for the new ship.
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
    // The mode tests make the two branches exclusive. If LastSelectableCampaignMission returns 3
    // and CampaignIndex is 3, nothing loads.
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

// Uses a temporary command object so other screens place and fill the box exactly as a click does.
void ShowMissionDescription(TScreens& game) {
  TMenuCommands(game).ShowDescription();
}

void MenuClick(TScreens& game) {
  // Every mouse button acts alike, at the position the last menu frame sampled.
  if (!game.MenuActive) return;
  TMenuCommands commands(game);
  // Buttons are tested in kTestOrder, and only the first hit runs. Where visible buttons overlap,
  // the one earlier in that order wins.
  for (TMenuButtonId button : kTestOrder) {
    if (commands.Hit(button)) {
      commands.Run(button);
      return;
    }
  }
}

}  // namespace zerant
