// The menus end to end through zerant-replay: the intro, every screen and
// transition, a flight left with Esc, and the save file after exit.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/profile_file.h"
#include "support/decode_support.h"
#include "support/menu_game.h"
#include "support/replay_runner.h"

namespace zerant::menutest {
namespace {

using zerant::testing::ReadJson;
using zerant::testing::RunReplay;

// A point inside a button's caption (left and top edges as in the table).
std::string At(int button) {
  static const int kLeftTop[kMenuButtonCount][2] = {
      {50, 50},   {50, 90},  {50, 170},  {50, 210}, {650, 450}, {50, 450}, {50, 182},
      {180, 182}, {50, 382}, {180, 382}, {50, 450}, {50, 130},  {50, 450}};
  return std::to_string(kLeftTop[button][0] + 3) + " " + std::to_string(kLeftTop[button][1] + 3);
}

// The pointer moves onto the button, a frame samples it, then the click.
std::string Press(int button) {
  return "move " + At(button) + "\ntick\nclick\n";
}

std::vector<int> Visible(const nlohmann::json& dump) {
  std::vector<int> visible;
  for (int i = 0; i < kMenuButtonCount; ++i)
    if (dump["MenuButtons"][i]["Visible"] == true) visible.push_back(i);
  return visible;
}

class MenuReplayTest : public ::testing::Test {
 protected:
  MenuReplayTest() { WriteMenuData(folder_, GameOptions{}); }
  std::string Dump(const std::string& name) { return "dump " + folder_.Path() + name + "\n"; }
  nlohmann::json Read(const std::string& name) { return ReadJson(folder_.Path() + name); }
  void Run(const std::string& script) {
    const auto result = RunReplay({"--root", folder_.Path()}, script);
    ASSERT_EQ(result.exitStatus, 0) << result.standardError;
  }
  zerant::testing::TempFolder folder_;
};

TEST_F(MenuReplayTest, FromTheIntroThroughEveryScreenToExit) {
  Run("click " + At(0) + "\ntick 10\nclick\n" + Dump("intro.json") +  //
      "tick 273\n" + Dump("menu.json") +                              // tick 283
      Press(1) + Dump("single.json") +                                //
      Press(4) + "tick 3\n" + Dump("flight.json") +                   //
      "click\nchar 27\n" + Dump("esc.json") +                         //
      Press(5) + Press(2) + Dump("about.json") +                      //
      Press(10) + Press(11) + Dump("information.json") +              //
      Press(12) + Press(0) + Dump("campaign.json") +                  //
      Press(5) + Press(3) + "tick\n" + Dump("after-exit.json"));

  const nlohmann::json intro = Read("intro.json");
  EXPECT_EQ(intro["IntroRunning"], true);
  EXPECT_EQ(intro["CampaignMode"], false);  // the click hit nothing
  EXPECT_EQ(intro["MenuButtons"][0]["Bounds"], (nlohmann::json{50, 50, 0, 90}));
  EXPECT_EQ(intro["CursorCounter"], -1);
  EXPECT_EQ(intro["IntroPanelY"], 570);

  const nlohmann::json menu = Read("menu.json");
  EXPECT_EQ(menu["Tick"], 283);
  EXPECT_EQ(menu["IntroRunning"], false);
  EXPECT_EQ(menu["IntroPanelY"], 702);
  EXPECT_EQ(menu["CursorCounter"], 0);
  EXPECT_EQ(Visible(menu), (std::vector<int>{0, 1, 2, 3, 11}));
  EXPECT_GT(menu["MenuButtons"][0]["Bounds"][2], 50);

  const nlohmann::json single = Read("single.json");
  EXPECT_EQ(Visible(single), (std::vector<int>{4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(single["About"]["Visible"], true);
  EXPECT_EQ(single["About"]["Left"], 295);
  EXPECT_EQ(single["About"]["Lines"], nlohmann::json{"Single 1"});
  EXPECT_EQ(single["MissionIndex"], 1);
  EXPECT_EQ(single["ShipIndex"], 1);

  const nlohmann::json flight = Read("flight.json");
  EXPECT_EQ(flight["MenuActive"], false);
  EXPECT_EQ(flight["CursorCounter"], -1);
  EXPECT_EQ(flight["About"]["Visible"], false);

  const nlohmann::json esc = Read("esc.json");
  EXPECT_EQ(esc["MenuActive"], true);  // the click in flight did nothing
  EXPECT_EQ(esc["CursorCounter"], 0);
  EXPECT_EQ(esc["About"]["Visible"], true);
  EXPECT_EQ(Visible(esc), (std::vector<int>{4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(esc["CampaignReached"], 1);

  const nlohmann::json about = Read("about.json");
  EXPECT_EQ(Visible(about), std::vector<int>{10});
  EXPECT_EQ(about["About"]["Left"], 230);
  EXPECT_EQ(about["About"]["Width"], 490);
  EXPECT_EQ(about["About"]["Lines"], (nlohmann::json{"About line 1", "About line 2"}));

  const nlohmann::json information = Read("information.json");
  EXPECT_EQ(Visible(information), std::vector<int>{12});
  EXPECT_EQ(information["About"]["Left"], 60);
  EXPECT_EQ(information["About"]["Width"], 660);

  const nlohmann::json campaign = Read("campaign.json");
  EXPECT_EQ(Visible(campaign), (std::vector<int>{4, 5, 8, 9}));
  EXPECT_EQ(campaign["CampaignMode"], true);
  EXPECT_EQ(campaign["CampaignIndex"], 1);
  EXPECT_EQ(campaign["About"]["Lines"], nlohmann::json{"Campaign 1"});

  // Exit ended the script; the progress is on disk.
  EXPECT_FALSE(std::filesystem::exists(folder_.Path() + "after-exit.json"));
  const TIniFile save(folder_.Path() + "DATA/Campaign/Save.ini");
  EXPECT_EQ(save.ReadInteger("ULOZENI", "mise", -1), 1);
}

TEST_F(MenuReplayTest, TheProgressIsWrittenByTheSystemsCloseCommand) {
  folder_.Write("DATA/Campaign/Save.ini", "[ULOZENI]\r\nmise=3\r\n");
  Run("char 32\ntick\n" + Press(0) + Dump("campaign.json") + "close\n");
  EXPECT_EQ(Read("campaign.json")["CampaignReached"], 3);
  const TIniFile save(folder_.Path() + "DATA/Campaign/Save.ini");
  EXPECT_EQ(save.ReadInteger("ULOZENI", "mise", -1), 3);
}

TEST_F(MenuReplayTest, TheShotShowsTheAboutBoxOverTheFrame) {
  const std::string shot = folder_.Path() + "about.png";
  Run("char 32\ntick\n" + Press(2) + "tick\nshot " + shot + "\n");
  // The box's grey face lies over the frame inside its rectangle.
  const zerant::test::PngPicture png = zerant::test::ReadPng(shot);
  ASSERT_GE(png.Width, 800);
  EXPECT_EQ(png.Pixels[400 * png.Width + 300], 0x808080u);
  EXPECT_EQ(png.Pixels[400 * png.Width + 200], 0x000000u);  // left of the box
}

// "start MISSIONFILE" leaves the choice screen as the menu leaves it: after
// Esc the description box stands under the mission panel with the mission's
// description, as after the single-mission button and the mission arrows.
TEST_F(MenuReplayTest, StartByNameLeavesTheChoiceScreenAsTheMenuDoes) {
  Run("char 32\ntick\nstart single2.mis\ntick 3\n" + Dump("flight.json") + "char 27\ntick\n" +
      Dump("back.json") + Press(8) + Dump("clicked.json"));

  const nlohmann::json flight = Read("flight.json");
  EXPECT_EQ(flight["MenuActive"], false);
  EXPECT_EQ(flight["About"]["Visible"], false);

  const nlohmann::json back = Read("back.json");
  EXPECT_EQ(Visible(back), (std::vector<int>{4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(back["MissionIndex"], 2);
  EXPECT_EQ(back["About"], (nlohmann::json{{"Visible", true},
                                           {"Left", 295},
                                           {"Top", 360},
                                           {"Width", 318},
                                           {"Height", 73},
                                           {"Lines", {"Single 2"}}}));
  // The previous-mission arrow steps from there as from a clicked choice.
  const nlohmann::json clicked = Read("clicked.json");
  EXPECT_EQ(clicked["MissionIndex"], 1);
  EXPECT_EQ(clicked["About"]["Lines"], (nlohmann::json{"Single 1"}));
  EXPECT_EQ(clicked["About"]["Left"], 295);
  EXPECT_EQ(clicked["Messages"], nlohmann::json::array());
}

}  // namespace
}  // namespace zerant::menutest
